// The number texts of the window, the same in every locale (the point is always ".").
#pragma once

#include <string>

#include "real.h"

namespace lumira {

// "%.5e": five significant digits, capital E, signed exponent of at least three digits;
// a zero of either sign gives 0.0000E+000. 0.0536288 → "5.3629E-002". Every format here rounds
// the value's exact binary value half away from zero (1.03125 → "1.0313E+000"), not to even
// as printf does; the analysis's texts round the exact results instead (model/printed_values.h).
std::string format_e5(Real v);

// "%6.2f" and "%5.2f": two decimals, right-aligned in a field of 6 or 5; no minus sign for a zero.
std::string format_f62(Real v);
std::string format_f52(Real v);

// Blanks before the text up to the width; a longer text stays whole.
std::string right_aligned(std::string text, std::size_t width);

// A field's text: the typed decimal (the shortest text of the stored value, format_shortest)
// in five significant digits; a typed 1.23445 gives "1.2345E+000" whichever way it was stored.
// A subnormal value (below about 3.4e-4932 on the desktop) prints as format_e5.
std::string format_e5_typed(Real v);

// Row numbers of the tables: n in decimal, one blank before it when n < 10.
std::string format_row(int n);

// Digits of the time scales.
std::string format_int(long long n);

// 21 significant digits, enough for an extended value to survive the round trip (JSON).
std::string format_round_trip(Real v);

// The shortest text that reads back (strtold, the entry check) to the very same bits, as
// people write numbers: 0.001, 8e-05, 2, -0, 0.3333333333333333333423. The digits are the
// fewest that round trip, the nearest to the value among those; the form is positional where
// that is not longer than d.ddde±XX, else that. The same text in every locale. The builds may
// differ in digits for one typed decimal, as their long doubles differ (64 and 113 bits).
std::string format_shortest(Real v);

namespace detail {
// x correctly rounded to `precision` digits after the point, "d.ddde±XX" (scientific) or
// "ddd.ddd": std::to_chars, or printf where the library has none for long double (the browser
// build, whose musl writes the point in every locale and rounds as to_chars does).
std::string printed(long double x, bool scientific, int precision);
// format_shortest through printf and strtold: the browser build's way, where the standard
// library has no std::to_chars for long double. Compiled everywhere so that the desktop's
// tests hold it to std::to_chars. Needs a C numeric locale (point as decimal separator).
std::string shortest_by_printf(long double x);
}  // namespace detail

}  // namespace lumira
