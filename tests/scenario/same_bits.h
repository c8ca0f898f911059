// What the scenario and link tests compare read-back values with.
#pragma once

#include <cstring>

#include "model/entry_check.h"
#include "model/real.h"

namespace lumira::test {

inline constexpr Field parameter_fields[] = {Field::u0, Field::u1, Field::c0, Field::c1,
                                             Field::c2, Field::c3, Field::c4};

// The 80 significant bits of an extended value (sign, exponent, mantissa); padding left out.
inline bool same_bits(Real a, Real b)
{
    const long double x = a.value(), y = b.value();
    return std::memcmp(&x, &y, 10) == 0;
}

}  // namespace lumira::test
