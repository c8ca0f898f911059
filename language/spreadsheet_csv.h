// The pieces every CSV of the program is made of, in its two forms: for a spreadsheet of the
// chosen language (opens in columns, numbers as numbers) or exactly for programs. The exercise
// sheets' table and the values of one period are written with them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "language/number_style.h"
#include "model/number_notation.h"

namespace lumira {

enum class CsvForm {
    // What a spreadsheet of the chosen language opens in columns: its separator and decimal sign
    // (German ";" and ",", English "," and "."), a header in its words, every number as
    // spreadsheet_number writes it; UTF-8 with a byte order mark, without which a spreadsheet
    // takes the units' ² ³ ⁴ ° for another encoding.
    spreadsheet,
    // C locale, "," separated, texts that read back exactly: what scripts compare.
    machine,
};

// The first bytes of a spreadsheet's CSV: UTF-8's byte order mark.
inline constexpr std::string_view spreadsheet_bom = "\xEF\xBB\xBF";

// The column separator of `form`.
inline std::string csv_separator(CsvForm form)
{
    return form == CsvForm::machine ? std::string(",") : std::string(spreadsheet_separator());
}

// A spreadsheet's double holds 15 decimal digits exactly; more would only look exact.
inline constexpr int spreadsheet_digits = 15;

// `v` as a spreadsheet of the chosen language reads a number: 15 digits, trailing zeros
// dropped, plain where that is read at a glance (0,0012, 1234,5), else 3,7E-05.
inline std::string spreadsheet_number(Real v) { return format_in_notation(v, spreadsheet_digits, spreadsheet_notation()); }

// One CSV field: quoted (a quote in it doubled) where it holds the separator, a quote or a line end.
inline std::string csv_field(std::string_view text, std::string_view separator, bool always_quoted = false)
{
    if (!always_quoted && text.find(separator) == std::string_view::npos &&
        text.find_first_of("\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// The seven parameters in field order, with their SI units as tables write them.
inline constexpr std::array<std::string_view, 7> parameter_names = {"Uo", "U1", "C0", "C1", "C2", "C3", "C4"};
inline constexpr std::array<std::string_view, 7> parameter_units = {"V", "V", "A", "A/V", "A/V²", "A/V³", "A/V⁴"};

// A spreadsheet's column heading of parameter `i`: "Uo/V", "C3/(A/V³)".
inline std::string parameter_heading(std::size_t i)
{
    const std::string unit(parameter_units[i]);
    return std::string(parameter_names[i]) + "/" + (unit.find('/') == std::string::npos ? unit : "(" + unit + ")");
}

}  // namespace lumira
