#include "window/form/control_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>

#include "window/form/main_window.h"
#include "model/texts.h"

namespace lumira {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

struct ControlText {
    const char* object;
    std::string_view name;  // accessible name; empty: the caption names it
    std::string_view tip;
};

constexpr ControlText control_texts[] = {
    {"Bende", texts::button_quit, texts::tip_quit},
    {"B_invertieren", texts::button_invert, texts::tip_invert},
    {"B_linien", texts::button_construction, texts::tip_construction},
    {"B_sw", texts::name_colour, texts::tip_colour},
    {"B_y", texts::name_current, texts::tip_current},
    {"B_kl", texts::name_characteristic, texts::tip_characteristic},
    {"rg_x", texts::name_drive, texts::tip_drive},
};

struct FieldText {
    Field field;
    std::string_view name;
    std::string_view unit;
};

constexpr FieldText field_texts[] = {
    {Field::u0, texts::name_u0, texts::label_volt}, {Field::u1, texts::name_u1, texts::label_volt},
    {Field::c0, texts::name_c0, texts::unit_c0},    {Field::c1, texts::name_c1, texts::unit_c1},
    {Field::c2, texts::name_c2, texts::unit_c2},    {Field::c3, texts::name_c3, texts::unit_c3},
    {Field::c4, texts::name_c4, texts::unit_c4},
};

}  // namespace

void describe_controls(MainWindow& form)
{
    for (const ControlText& c : control_texts) {
        auto* w = form.findChild<QWidget*>(QLatin1String(c.object));
        if (!w) continue;
        w->setAccessibleName(qs(c.name));
        w->setToolTip(qs(c.tip));
    }
    if (auto* group = form.findChild<QGroupBox*>(QStringLiteral("rg_x"))) {
        const std::string_view names[] = {texts::name_sine, texts::name_cosine};
        const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
        for (qsizetype i = 0; i < items.size() && i < 2; ++i) {
            items[i]->setAccessibleName(qs(names[i]));
            items[i]->setToolTip(qs(texts::tip_drive));
        }
    }
    for (const FieldText& f : field_texts) {
        EntryField& e = form.entry(f.field);
        e.setAccessibleName(qs(f.name));
        e.setToolTip(qs(texts::tip_field).arg(qs(f.name), qs(f.unit)));
    }
}

}  // namespace lumira
