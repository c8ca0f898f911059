// The number texts of the window: one case per line, input beside the exact text.
#include <gtest/gtest.h>

#include <clocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <random>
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

// The 80 significant bits of an extended value; the padding is left out.
bool same_bits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

constexpr long double ld_max = std::numeric_limits<long double>::max();
constexpr long double ld_min = std::numeric_limits<long double>::min();
constexpr long double ld_subnormal = std::numeric_limits<long double>::denorm_min();

// The shortest texts: typed decimals as they were typed, other values with the fewest digits
// that read back; every one back to the same bits, through both ways of making it.
TEST(NumberFormat, ShortestTextsReadBackBitForBit)
{
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.001L, "0.001"},          // the default C0 and C1
        {8e-5L, "8e-05"},           // scientific where shorter than 0.00008
        {3.2e-5L, "3.2e-05"},
        {1.28e-5L, "1.28e-05"},
        {1e-4L, "1e-04"},
        {2.0L, "2"},
        {-0.0140208L, "-0.0140208"},
        {0.1L, "0.1"},
        {1000.0L, "1000"},
        {1e10L, "1e+10"},           // the fields' range end
        {1e4L, "10000"},            // positional at a tie of lengths
        {-1e-10L, "-1e-10"},
        {1.5e20L, "1.5e+20"},
        {12345678901234567890.0L, "12345678901234567890"},
        {113145450712181047216.0L, "113145450712181047216"},  // exact, not 11314545071218104722 padded
        {0.0L, "0"},
        {-0.0L, "-0"},
        {1.0L / 3.0L, "0.33333333333333333334"},
        {-2.0L / 3.0L, "-0.6666666666666666667"},
        {std::nextafter(1.0L, 2.0L), "1.0000000000000000001"},
        {ld_max, "1.189731495357231765e+4932"},
        {-ld_max, "-1.189731495357231765e+4932"},
        {ld_min, "3.3621031431120935063e-4932"},
        {ld_subnormal, "4e-4951"},
        {-ld_subnormal, "-4e-4951"},
        {ld_min / 3, nullptr},       // subnormals of many digits
        {ld_subnormal * 12345, nullptr},
        {std::nextafter(ld_min, 0.0L), nullptr},
    };
    for (const auto& c : cases) {
        const std::string s = format_shortest(c.value);
        SCOPED_TRACE(s);
        if (c.text) {
            EXPECT_EQ(s, c.text);
        }
        EXPECT_TRUE(same_bits(std::strtold(s.c_str(), nullptr), c.value));
        EXPECT_EQ(detail::shortest_by_printf(c.value), s);
        // No shorter text reads back: with one significant digit fewer, correctly rounded, it
        // is another value (an integer's exact digits aside).
        std::string digits;
        for (char ch : s.substr(0, s.find('e')))
            if (ch >= '0' && ch <= '9') digits += ch;
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
        if (digits.size() >= 2 && s.find_first_of(".e") != std::string::npos) {
            char fewer[80];
            std::snprintf(fewer, sizeof fewer, "%.*Le", int(digits.size()) - 2, c.value);
            EXPECT_FALSE(same_bits(std::strtold(fewer, nullptr), c.value)) << fewer;
        }
    }
}

// The browser build's way (printf, then strtold) gives exactly what std::to_chars gives, over
// values of every size, decimals typed with up to 19 digits among them.
TEST(NumberFormat, ShortestByPrintfIsToChars)
{
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int> binary_exponent(-16440, 16383), decimal_exponent(-4950, 4931), length(1, 19);
    for (int k = 0; k < 2000; ++k) {
        long double x;
        if (k % 2) {
            std::uint64_t bits = random();
            x = std::ldexp((long double)(bits | (1ULL << 63)), binary_exponent(random) - 63);
        } else {
            const std::string digits = std::to_string(random() % 9000000000000000000ULL + 1000000000000000000ULL);
            const std::string typed = digits.substr(0, 1) + "." + digits.substr(1, std::size_t(length(random)) - 1) + "e" +
                                      std::to_string(decimal_exponent(random));
            x = std::strtold(typed.c_str(), nullptr);
        }
        if (k % 3 == 0) x = -x;
        const std::string s = format_shortest(x);
        ASSERT_EQ(detail::shortest_by_printf(x), s);
        ASSERT_TRUE(same_bits(std::strtold(s.c_str(), nullptr), x)) << s;
    }
}

TEST(NumberFormat, BinaryTiesRoundHalfAwayFromZero)
{
    EXPECT_EQ(format_e5(1.03125L),   "1.0313E+000");
    EXPECT_EQ(format_e5(-1.03125L),  "-1.0313E+000");
    EXPECT_EQ(format_e5(123455.0L),  "1.2346E+005");
    EXPECT_EQ(format_e5(123465.0L),  "1.2347E+005");
    EXPECT_EQ(format_f62(1.125L),    "  1.13");
    EXPECT_EQ(format_f62(-1.125L),   " -1.13");
    EXPECT_EQ(format_f52(0.375L),    " 0.38");
    EXPECT_EQ(format_f52(-0.004L),   " 0.00");
    EXPECT_EQ(format_f52(0.625L),    " 0.63");
}

}  // namespace
}  // namespace lumira
