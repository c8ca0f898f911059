// What the scenario and link tests and fuzz targets compare read-back states with.
#pragma once

#include <cstring>

#include "model/entry_check.h"
#include "model/real.h"
#include "scenario/scenario.h"

namespace lumira::test {

inline constexpr Field parameter_fields[] = {Field::u0, Field::u1, Field::c0, Field::c1,
                                             Field::c2, Field::c3, Field::c4};

// The 80 significant bits of an extended value (sign, exponent, mantissa); padding left out.
inline bool same_bits(Real a, Real b)
{
    const long double x = a.value(), y = b.value();
    return std::memcmp(&x, &y, 10) == 0;
}

// The whole state of a scenario: every parameter bit for bit, the drive, the display flags.
inline bool same_model(Params p, Params q)
{
    for (Field f : parameter_fields)
        if (!same_bits(parameter_of(p, f), parameter_of(q, f))) return false;
    return true;
}

inline bool same_scenario(const Scenario& a, const Scenario& b)
{
    if (!same_model(a.model, b.model) || a.reference.has_value() != b.reference.has_value()) return false;
    if (a.reference && (!same_model(a.reference->model, b.reference->model) || a.reference->drive_item != b.reference->drive_item))
        return false;
    return a.drive_item == b.drive_item && a.flags.inverted == b.flags.inverted &&
           a.flags.colour_mode == b.flags.colour_mode && a.flags.show_i_curve == b.flags.show_i_curve &&
           a.flags.show_char_curve == b.flags.show_char_curve;
}

}  // namespace lumira::test
