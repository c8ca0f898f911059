// The chosen language's ways of writing numbers, from its catalogue: on paper (the sheets, the
// solutions, the quiz's text) and for its spreadsheets (the CSV that opens in columns).
#pragma once

#include <string_view>

#include "language/texts.h"
#include "model/number_notation.h"

namespace lumira {

// "3,7 · 10⁻⁵" in German, "3.7 × 10⁻⁵" in English.
inline NumberNotation paper_notation()
{
    return {texts::number_decimal_sign.str(), texts::number_power_of_ten.str(), true, "−"};
}

// "3,7E-05" in German, "3.7E-05" in English: what a spreadsheet of the language reads as a number.
inline NumberNotation spreadsheet_notation() { return {texts::number_decimal_sign.str(), "E", false, "-"}; }

// ";" in German, "," in English: the column separator such a spreadsheet expects.
inline std::string_view spreadsheet_separator() { return texts::csv_column_separator.str(); }

}  // namespace lumira
