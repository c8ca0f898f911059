// The number texts of the window, the same in every locale (the point is always ".").
#pragma once

#include <string>

#include "real.h"

namespace lumira {

// "%.5e": five significant digits, capital E, signed exponent of at least three digits;
// a zero of either sign gives 0.0000E+000. 0.0536288 → "5.3629E-002".
std::string format_e5(Real v);

// "%6.2f" and "%5.2f": two decimals, right-aligned in a field of 6 or 5; no minus sign for a zero.
std::string format_f62(Real v);
std::string format_f52(Real v);

// Row numbers of the tables: n in decimal, one blank before it when n < 10.
std::string format_row(int n);

// Digits of the time scales.
std::string format_int(long long n);

// 21 significant digits, enough for an extended value to survive the round trip (JSON).
std::string format_round_trip(Real v);

}  // namespace lumira
