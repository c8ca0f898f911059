// Numbers as a reader's language writes them: one case per line, input beside the exact text.
#include <gtest/gtest.h>

#include "model/number_notation.h"

namespace lumira {
namespace {

constexpr NumberNotation german{",", " · 10", true, "−"};
constexpr NumberNotation english{".", " × 10", true, "−"};
constexpr NumberNotation spreadsheet{",", "E", false, "-"};
constexpr auto drop = TrailingZeros::drop;

TEST(NumberNotation, TextsOnPaper)
{
    EXPECT_EQ(format_in_notation("3.7e-05", german),        "3,7 · 10⁻⁵");
    EXPECT_EQ(format_in_notation("3.7e-05", english),       "3.7 × 10⁻⁵");
    EXPECT_EQ(format_in_notation("0.00083", german),        "8,3 · 10⁻⁴");
    EXPECT_EQ(format_in_notation("1.28e-05", german),       "1,28 · 10⁻⁵");
    EXPECT_EQ(format_in_notation("8e-05", german),          "8 · 10⁻⁵");
    EXPECT_EQ(format_in_notation("0.001", german),          "1 · 10⁻³");     // below 10⁻²: a power
    EXPECT_EQ(format_in_notation("0.011", german),          "0,011");        // 10⁻² and above: plain
    EXPECT_EQ(format_in_notation("0.5", german),            "0,5");
    EXPECT_EQ(format_in_notation("2", german),              "2");
    EXPECT_EQ(format_in_notation("12", german),             "12");
    EXPECT_EQ(format_in_notation("-1.5", german),           "−1,5");
    EXPECT_EQ(format_in_notation("+4.4", english),          "4.4");
    EXPECT_EQ(format_in_notation("3,2e-5", german),         "3,2 · 10⁻⁵");   // a field's decimal comma
    EXPECT_EQ(format_in_notation("1.2e3", german),          "1200");
    EXPECT_EQ(format_in_notation("12345", german),          "1,2345 · 10⁴");  // above 10³: a power
    EXPECT_EQ(format_in_notation("1e+10", english),         "1 × 10¹⁰");
    EXPECT_EQ(format_in_notation("-1e-10", german),         "−1 · 10⁻¹⁰");
    EXPECT_EQ(format_in_notation("6.789e-67", german),      "6,789 · 10⁻⁶⁷");  // every superscript digit
    EXPECT_EQ(format_in_notation("1.0000E-4000", german),   "1,0000 · 10⁻⁴⁰⁰⁰");
}

// The panels' texts keep their digits: the solutions say what the window says.
TEST(NumberNotation, PanelTextsKeepTheirDigits)
{
    EXPECT_EQ(format_in_notation("1.2300E-003", german),    "1,2300 · 10⁻³");
    EXPECT_EQ(format_in_notation("5.3629E-002", german),    "0,053629");
    EXPECT_EQ(format_in_notation("1.2346E+005", english),   "1.2346 × 10⁵");
    EXPECT_EQ(format_in_notation("2.0000E+000", german),    "2,0000");
    EXPECT_EQ(format_in_notation("1.2345E+003", german),    "1234,5");
    EXPECT_EQ(format_in_notation("-4.2000E-003", german),   "−4,2000 · 10⁻³");
    EXPECT_EQ(format_in_notation("0.0000E+000", german),    "0,0000");
    EXPECT_EQ(format_in_notation("  0.00", german),         "0,00");         // format_f62's blanks
    EXPECT_EQ(format_in_notation("-90.00", english),        "−90.00");
    EXPECT_EQ(format_in_notation("180.00", german),         "180,00");
    EXPECT_EQ(format_in_notation(" 5.50", german),          "5,50");
}

TEST(NumberNotation, TrailingZerosDropped)
{
    EXPECT_EQ(format_in_notation("2.00000000000000000000e+00", german, drop),  "2");
    EXPECT_EQ(format_in_notation("3.20000000000000000000e-05", german, drop),  "3,2 · 10⁻⁵");
    EXPECT_EQ(format_in_notation("1.2300E-003", german, drop),                 "1,23 · 10⁻³");
    EXPECT_EQ(format_in_notation("1200", german, drop),                        "1200");   // before the sign they count
    EXPECT_EQ(format_in_notation("-0.000", german, drop),                      "0");
    EXPECT_EQ(format_in_notation("-0.00", german),                             "0,00");  // a zero has no sign
}

// Not a plain decimal: the text as it is.
TEST(NumberNotation, OtherTextsUnchanged)
{
    for (const char* text : {"1/3", "1:3", "", " ", "-", ".", "e5", "1e", "1e+", "1.2.3", "1,5.2", "0x10", "1e1234567",
                             "2\xff<"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(format_in_notation(text, german), text);
    }
}

// Values rounded to their digits, as a spreadsheet of the language reads them.
TEST(NumberNotation, ValuesForASpreadsheet)
{
    EXPECT_EQ(format_in_notation(Real(3.7e-5L), 15, spreadsheet),          "3,7E-05");
    EXPECT_EQ(format_in_notation(Real(1.0L / 3.0L), 15, spreadsheet),      "0,333333333333333");
    EXPECT_EQ(format_in_notation(Real(-2.0L / 3.0L), 15, spreadsheet),     "-0,666666666666667");
    EXPECT_EQ(format_in_notation(Real(123456.789L), 15, spreadsheet),      "1,23456789E+05");
    EXPECT_EQ(format_in_notation(Real(46.115087L), 15, spreadsheet),       "46,115087");
    EXPECT_EQ(format_in_notation(Real(0.0L), 15, spreadsheet),             "0");
    EXPECT_EQ(format_in_notation(Real(-0.0L), 15, spreadsheet),            "0");
    EXPECT_EQ(format_in_notation(Real(9.99996L), 5, german),               "10");     // rounding carries
    EXPECT_EQ(format_in_notation(Real(0.000999996L), 5, german),           "1 · 10⁻³");
    EXPECT_EQ(format_in_notation(Real(8e-5L), 1, english),                 "8 × 10⁻⁵");
    EXPECT_EQ(format_in_notation(Real(1e-4000L), 15, spreadsheet),         "1E-4000");
}

}  // namespace
}  // namespace lumira
