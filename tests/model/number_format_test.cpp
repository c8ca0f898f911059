// The number texts of the window: one case per line, input beside the exact text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "model/number_format.h"

namespace lumira {
namespace {

void expect_formats()
{
    EXPECT_EQ(format_e5(2.0L),                "2.0000E+000");
    EXPECT_EQ(format_e5(0.001L),              "1.0000E-003");
    EXPECT_EQ(format_e5(-3.0L),               "-3.0000E+000");
    EXPECT_EQ(format_e5(-1e10L),              "-1.0000E+010");
    EXPECT_EQ(format_e5(1e10L),               "1.0000E+010");
    EXPECT_EQ(format_e5(1e-10L),              "1.0000E-010");
    EXPECT_EQ(format_e5(0.0536288L),          "5.3629E-002");
    EXPECT_EQ(format_e5(0.0L),                "0.0000E+000");
    EXPECT_EQ(format_e5(-0.0L),               "0.0000E+000");
    EXPECT_EQ(format_e5(0.0140208L),          "1.4021E-002");
    EXPECT_EQ(format_e5(-0.0042L),            "-4.2000E-003");
    EXPECT_EQ(format_e5(0.0231830L),          "2.3183E-002");
    EXPECT_EQ(format_e5(9.99996L),            "1.0000E+001");   // rounding carries into the exponent
    EXPECT_EQ(format_e5(123456.0L),           "1.2346E+005");
    EXPECT_EQ(format_e5(1e-4000L),            "1.0000E-4000");
    EXPECT_EQ(format_e5(1e300L),              "1.0000E+300");
    EXPECT_EQ(format_e5(-1e4000L),            "-1.0000E+4000");
    EXPECT_EQ(format_e5(std::numeric_limits<long double>::max()),        "1.1897E+4932");
    EXPECT_EQ(format_e5(std::numeric_limits<long double>::denorm_min()), "3.6452E-4951");

    EXPECT_EQ(format_f62(0.0L),               "  0.00");
    EXPECT_EQ(format_f62(-0.0L),              "  0.00");
    EXPECT_EQ(format_f62(90.0L),              " 90.00");
    EXPECT_EQ(format_f62(-90.0L),             "-90.00");
    EXPECT_EQ(format_f62(180.0L),             "180.00");
    EXPECT_EQ(format_f62(-180.0L),            "-180.00");  // wider than the field, never cut

    EXPECT_EQ(format_f52(0.0L),               " 0.00");
    EXPECT_EQ(format_f52(46.115087L),         "46.12");
    EXPECT_EQ(format_f52(100.0L),             "100.00");
    EXPECT_EQ(format_f52(5.5L),               " 5.50");

    EXPECT_EQ(format_row(0),                  " 0");
    EXPECT_EQ(format_row(4),                  " 4");
    EXPECT_EQ(format_row(9),                  " 9");
    EXPECT_EQ(format_row(10),                 "10");

    EXPECT_EQ(format_round_trip(0.5L),        "5.00000000000000000000e-01");
}

TEST(NumberFormat, ExactTexts) { expect_formats(); }

// The decimal separator stays "." even under a locale whose separator is ",".
TEST(NumberFormat, GermanLocaleChangesNothing)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    expect_formats();
    std::setlocale(LC_ALL, before.c_str());
}

// Every extended value survives the JSON text: the 21 digits convert back to the same value.
TEST(NumberFormat, RoundTripIsExact)
{
    const long double values[] = {1.0L / 3.0L, -0.0140208L, 8e-5L, 1e4930L, 1e-4940L,
                                  std::numeric_limits<long double>::max(), std::nextafter(1.0L, 2.0L)};
    for (long double v : values) {
        const std::string s = format_round_trip(v);
        SCOPED_TRACE(s);
        EXPECT_EQ(std::strtold(s.c_str(), nullptr), v);
    }
}

}  // namespace
}  // namespace lumira
