// Numbers as people read them on paper and as a spreadsheet of their language reads them:
// "3,7 · 10⁻⁵", "3.7 × 10⁻⁵", "3,7E-05". The marks are parameters; language/number_style.h
// gives those of the chosen language.
#pragma once

#include <string>
#include <string_view>

#include "real.h"

namespace lumira {

struct NumberNotation {
    std::string_view decimal_sign = ".";
    std::string_view power_of_ten = " · 10";  // between the digits and the exponent: " × 10", "E"
    bool superscript = true;                  // "10⁻⁵"; else "E-05" (a sign and at least two digits)
    std::string_view minus = "−";             // of the number (a superscript exponent has "⁻")
};

enum class TrailingZeros { keep, drop };

// A decimal text (an optional sign, digits with "." or "," as decimal point, an optional e±X, blanks
// around it: what format_e5, format_f62 and nice_text write, or a field's decimal entry) in
// `notation`. The number is written plainly where the power of ten of its first digit is −2 … 3
// (0,012, 0,5, 2, 12, 1234,5): numbers a reader takes in at a glance; outside that range as one
// digit before the decimal sign times a power of ten (3,7 · 10⁻⁵, 1,2346 · 10⁵). The digits stay
// as given (a solution's 1.2300E-003 is 1,2300 · 10⁻³), trailing zeros after the decimal sign
// dropped with TrailingZeros::drop. A zero has no sign. A text that is not a plain decimal (a
// fraction such as 1/3) comes back as it is.
std::string format_in_notation(std::string_view decimal_text, const NumberNotation& notation,
                               TrailingZeros zeros = TrailingZeros::keep);

// `v` rounded to `significant` digits (1 … 21), trailing zeros dropped, in `notation`.
std::string format_in_notation(Real v, int significant, const NumberNotation& notation);

}  // namespace lumira
