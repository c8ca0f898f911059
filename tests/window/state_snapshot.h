// What a user's action may change in the window's state, taken as a value so that a test can
// compare it bit for bit before and after: the seven model values, the drive item, the flags.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "diagrams/state.h"
#include "model/entry_check.h"
#include "model/number_format.h"

namespace lumira::test {

inline constexpr Field all_fields[] = {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

inline const char* field_name(Field f)
{
    static const char* const names[] = {"u0", "u1", "c0", "c1", "c2", "c3", "c4"};
    return names[int(f)];
}

// True when both hold the same 80-bit pattern (sign of zero included); the padding bytes of
// the long double are not part of the value and are left out.
inline bool same_bits(Real a, Real b)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format expected");
    const long double x = a.value(), y = b.value();
    unsigned char p[sizeof x], q[sizeof y];
    std::memcpy(p, &x, sizeof x);
    std::memcpy(q, &y, sizeof y);
    return std::memcmp(p, q, 10) == 0;
}

inline Real value_of(Params p, Field f) { return parameter_of(p, f); }

inline std::string show(Real v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v.value());
    return buf;
}

struct Snapshot {
    Params model;
    int drive_item = 0;
    DisplayFlags flags;

    static Snapshot of(const ProgramState& s) { return {s.model, s.drive_item, s.flags}; }

    // The fields whose values differ bit for bit from `other`.
    std::vector<Field> changed_fields(const Snapshot& other) const
    {
        std::vector<Field> out;
        for (Field f : all_fields)
            if (!same_bits(value_of(model, f), value_of(other.model, f))) out.push_back(f);
        return out;
    }
    bool same_flags(const Snapshot& o) const
    {
        return flags.inverted == o.flags.inverted && flags.colour_mode == o.flags.colour_mode &&
               flags.show_i_curve == o.flags.show_i_curve && flags.show_char_curve == o.flags.show_char_curve;
    }
    bool operator==(const Snapshot& o) const
    {
        return changed_fields(o).empty() && drive_item == o.drive_item && same_flags(o);
    }
    std::string describe() const
    {
        std::string s;
        for (Field f : all_fields) s += std::string(field_name(f)) + "=" + show(value_of(model, f)) + " ";
        s += "drive=" + std::to_string(drive_item) + " flags=" + std::to_string(flags.inverted) +
             std::to_string(flags.colour_mode) + std::to_string(flags.show_i_curve) +
             std::to_string(flags.show_char_curve);
        return s;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Snapshot& s) { return os << s.describe(); }

// Input as the window system would queue it, posted so that it arrives while a handler runs.
inline void post_click(QWidget* w)
{
    const QPointF at = QRectF(w->rect()).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(w, new QMouseEvent(t, at, w->mapToGlobal(at), Qt::LeftButton,
                                                        t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
}

inline void post_key(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, mods, text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
}

}  // namespace lumira::test
