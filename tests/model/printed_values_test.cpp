// The printed texts of the analysis are the exact values of the typed inputs rounded half away
// from zero. Each state's exact result is a tie at the printed digits (or a hair beyond one,
// past the stored precision); the texts are those of a rational reference
// (tests/model/exact_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/decimal_rounding.h"
#include "model/number_format.h"
#include "model/printed_values.h"

namespace lumira {
namespace {

struct Expect {
    AnalysisValue what;
    int n;
    const char* text;
};

struct TieCase {
    const char* name;
    Params p;  // u0, u1, c0 … c4
    int drive;  // 0 sine, 1 cosine
    std::vector<Expect> texts;
};

const TieCase tie_cases[] = {
    // A teacher's 0 / 1E-3 / 1E-4 / cos: the extended value lies a few units below the tie.
    {"P = 0.0359375", {0, 5, 0, 1e-3L, 0, 1e-4L, 0}, 1, {{AnalysisValue::p_act, 0, "3.5938E-002"}}},
    {"P = 0.00856625, a0 = 0.0193525", {0.2L, -0.3L, 0.0005L, 0, -0.001L, 0.1L, 1}, 1,
     {{AnalysisValue::p_act, 0, "8.5663E-003"}, {AnalysisValue::dc, 0, "1.9353E-002"}, {AnalysisValue::a, 0, "1.9353E-002"},
      {AnalysisValue::amp, 0, "1.9353E-002"}, {AnalysisValue::a, 4, "1.0125E-003"}}},
    {"negative P = -0.811725", {0.5L, 0.2L, -2, 0.2L, 0.001L, 0.2L, 2}, 1, {{AnalysisValue::p_act, 0, "-8.1173E-001"}}},
    {"negative a0 = -0.296775", {0, 0.5L, 0.0001L, 0.2L, -2, 0.001L, -2}, 1, {{AnalysisValue::dc, 0, "-2.9678E-001"}}},
    {"b1 = 0.400875", {0.25L, 0.5L, -0.001L, 0.001L, 0.1L, 0.002L, 3}, 0,
     {{AnalysisValue::b, 1, "4.0088E-001"}, {AnalysisValue::amp, 1, "4.0088E-001"}, {AnalysisValue::b, 3, "-9.3813E-002"}}},
    // Exact binary ties, which printf rounds to even.
    {"b1 = -0.453125", {0.5L, 0.25L, -0.3L, 0, -2, -2, 3}, 0,
     {{AnalysisValue::b, 1, "-4.5313E-001"}, {AnalysisValue::amp, 1, "4.5313E-001"}}},
    {"a4 = 39.0625, b3 = -7.81875", {0.0001L, 5, 1, 1, 0.002L, 0.25L, 0.5L}, 0,
     {{AnalysisValue::a, 4, "3.9063E+001"}, {AnalysisValue::amp, 4, "3.9063E+001"}, {AnalysisValue::b, 3, "-7.8188E+000"}}},
    // c1·u0 = 1.23445·(1 − 1e-20): below the tie by less than the stored precision resolves.
    {"a0 a hair below a tie", {1.234449999876555L, 1, 0, 1.0000000001L, 0, 0, 0}, 1, {{AnalysisValue::dc, 0, "1.2344E+000"}}},
    // … and with c0 = 2.5e-20 a hair above it.
    {"a0 a hair above a tie", {1.234449999876555L, 1, 2.5e-20L, 1.0000000001L, 0, 0, 0}, 1,
     {{AnalysisValue::dc, 0, "1.2345E+000"}, {AnalysisValue::q_react, 0, "1.7678E-020"}}},
};

TEST(PrintedValues, TiesRoundHalfAwayFromZero)
{
    for (const TieCase& c : tie_cases) {
        SCOPED_TRACE(c.name);
        Fourier f;
        fourier_analysis_values(c.p, c.drive, u_eff_of(c.p), f);
        for (const Expect& e : c.texts) EXPECT_EQ(printed_text(f, e.what, e.n), e.text) << int(e.what) << " " << e.n;
    }
}

TEST(PrintedValues, TheDriveRoundsItsTypedDecimals)
{
    // u0 ∓ |u1| = 1.23445 ∓ 1e-10: either side of the tie, whichever way 1.23445 is stored.
    const Params p{1.23445L, -1e-10L, 0.001L, 0.001L, 0, 0, 0};
    EXPECT_EQ(printed_drive_text(p, DriveValue::u_min), "1.2344E+000");
    EXPECT_EQ(printed_drive_text(p, DriveValue::u_max), "1.2345E+000");
    // U_eff = √(0.3² + 0.4²/2) = √0.17.
    EXPECT_EQ(printed_drive_text(Params{0.3L, 0.4L, 0, 0, 0, 0, 0}, DriveValue::u_eff), "4.1231E-001");
}

// The current's extremes over the drive come from a scan of voltages that are rationals of the
// typed inputs, and the following construction's values at the quarter periods too: their ties
// (exact by tests/model/exact_reference.py's arithmetic) round half away from zero.
TEST(PrintedValues, ScanAndInstantTiesRoundHalfAwayFromZero)
{
    struct Case {
        const char* name;
        Params p;
        int k;             // of the scan's 640; the instant is offset k / 2 of 320 (sine drive)
        const char* text;
    };
    const Case cases[] = {
        {"i(3.5) = 0.309525", {3, 0.5L, 0.001L, 0.0003L, 0.00025L, 0.0001L, 0.002L}, 640, "3.0953E-001"},
        {"i(3.5) = -0.309525", {3, 0.5L, -0.001L, -0.0003L, -0.00025L, -0.0001L, -0.002L}, 640, "-3.0953E-001"},
        {"i(0.5) = 0.0328125", {0.3L, 0.2L, 0.0015L, 0.0001L, 0.125L, 0.0001L, 0}, 640, "3.2813E-002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printed_scan_current(c.p, c.k, 640, i_of_u(c.p, scan_voltage(c.p, c.k, 640))), c.text);
        // u_max is the sine's crest, a quarter period in.
        const Real u = c.p.u0 + c.p.u1;
        EXPECT_EQ(printed_instant_text(c.p, 0, 80, InstantValue::i, i_of_u(c.p, u)), c.text);
    }
    const Params p;
    EXPECT_EQ(printed_instant_text(p, 0, 8, InstantValue::t, 0), "0.03");    // 0.025
    EXPECT_EQ(printed_instant_text(p, 0, 291, InstantValue::t, 0), "0.91");  // 0.909375
    EXPECT_EQ(printed_instant_text(p, 0, 80, InstantValue::u, 7), "7.0000E+000");
    EXPECT_EQ(printed_instant_text(p, 1, 100, InstantValue::u, 2 + 5 * std::cos(2 * 3.14159265358979323846L * 100 / 320)),
              "8.6583E-002");  // 2 + 5·cos(112.5°), irrational: decided by its digits
}

TEST(PrintedValues, AnalysisWrittenByHandPrintsItsOwnDigits)
{
    Fourier f;
    f.a_n[1] = 0.0359375L;  // no source: the binary value (a little below the tie) decides
    EXPECT_EQ(printed_text(f, AnalysisValue::a, 1), format_e5(0.0359375L));
}

TEST(NumberFormat, TypedDecimalsRoundAsTyped)
{
    EXPECT_EQ(format_e5_typed(1.23445L),    "1.2345E+000");
    EXPECT_EQ(format_e5_typed(-1.23445L),   "-1.2345E+000");
    EXPECT_EQ(format_e5_typed(0.0359375L),  "3.5938E-002");
    EXPECT_EQ(format_e5_typed(5.79375e-4L), "5.7938E-004");
    EXPECT_EQ(format_e5_typed(9.99995L),    "1.0000E+001");
    EXPECT_EQ(format_e5_typed(1.23444L),    "1.2344E+000");
    EXPECT_EQ(format_e5_typed(0.0L),        "0.0000E+000");
    EXPECT_EQ(format_e5_typed(-0.0L),       "0.0000E+000");
}

}  // namespace
}  // namespace lumira

namespace lumira {
namespace {

// The interval's text without printing (scaled by a power of ten) must be the printed one for
// every value: random magnitudes over the table's decades and beyond, a point or an interval of
// a few units around it, and the values next to the five-digit ties and the decades' ends,
// where the scaled path has to give way. A wrong step or decade shows as a differing digit.
TEST(PrintedValues, IntervalsDecidedWithoutPrintingAgreeWithPrinting)
{
    std::mt19937_64 random(40);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-30, 34);
    std::vector<long double> values;
    for (int k = 0; k < 20000; ++k) values.push_back(std::ldexp(1.0L, 0) * mantissa(random) * std::pow(10.0L, decade(random)));
    for (long double tie : {1.00005L, 2.34565L, 9.99995L, 0.125L, 12.345L, 1e5L, 99999.5L, 0.005L, 1.0L, 10.0L}) {
        long double x = tie;
        for (int step = 0; step < 4; ++step) x = std::nextafter(x, 0.0L);
        for (int step = 0; step < 8; ++step, x = std::nextafter(x, 2 * tie)) values.push_back(x);
    }
    const auto printed = [](Digits d, long double lo, long double hi) {
        const std::string low = binary_text(d, lo);
        return low == binary_text(d, hi) ? low : std::string("decide");
    };
    for (const long double v : values)
        for (const long double sign : {1.0L, -1.0L})
            for (const int units : {0, 3})
                for (const Digits d : {Digits::e5, Digits::f2}) {
                    long double lo = sign * v, hi = lo;
                    for (int u = 0; u < units; ++u) hi = std::nextafter(hi, HUGE_VALL);
                    const std::string text = enclosed_text(d, {lo, hi}, [] { return std::string("decide"); });
                    const std::string expected = lo == hi ? binary_text(d, lo) : printed(d, lo, hi);
                    // An interval that printing would decide exactly may be decided here only
                    // where both of its ends print alike, which is the same test.
                    ASSERT_EQ(text, expected) << static_cast<double>(lo) << " " << int(d) << " " << units;
                }
}

}  // namespace
}  // namespace lumira
