// The values taken out of the program: CSV samples, the analysis as text and as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "diagrams/time_diagrams.h"
#include "diagrams/values_export.h"
#include "model/fault.h"
#include "model/fourier.h"
#include "model/number_format.h"

namespace lumira {
namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> split(const std::string& line, char sep)
{
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, sep)) out.push_back(cell);
    return out;
}

TEST(SamplesCsv, HeaderThenOnePeriodOf641Samples)
{
    const Params p;
    const std::vector<std::string> rows = lines_of(samples_csv(p, 0));
    ASSERT_EQ(rows.size(), 3u + 641u);
    EXPECT_EQ(rows[0], "Uo/V,U1/V,C0/A,C1/A / V,C2/A / V²,C3/A / V³,C4/A / [ V²V² ],drive");
    EXPECT_EQ(split(rows[1], ',').back(), "sin");
    EXPECT_EQ(split(rows[1], ',')[0], format_round_trip(2.0L));
    EXPECT_EQ(rows[2], "t/T,u/V,i/A");
    // t = T/4: the sine's peak, u = 7 V exactly, and the current exactly as i_of_u gives it.
    const std::vector<std::string> quarter = split(rows[3 + 160], ',');
    ASSERT_EQ(quarter.size(), 3u);
    EXPECT_EQ(quarter[0], format_round_trip(0.25L));
    EXPECT_EQ(quarter[1], format_round_trip(7.0L));
    EXPECT_EQ(quarter[2], format_round_trip(i_of_u(p, 7.0L)));
    // The period closes: the last sample is t/T = 1.
    EXPECT_EQ(split(rows.back(), ',')[0], format_round_trip(1.0L));
    // Numbers are in the C locale with 21 significant digits: "1.23…e+00".
    EXPECT_EQ(quarter[2].find(','), std::string::npos);
    EXPECT_EQ(quarter[2].substr(quarter[2].find('e')).size(), 4u);
}

TEST(SamplesCsv, EachRowIsTheDriveAndTheCharacteristicOfIt)
{
    Params p;
    p.u0 = -1.5L;
    p.u1 = 3.0L;
    const std::vector<std::string> rows = lines_of(samples_csv(p, 1, 5));
    ASSERT_EQ(rows.size(), 3u + 5u);
    EXPECT_EQ(split(rows[1], ',').back(), "cos");
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const Real t = Real(k) / Real(4);
        const Real u = drive_voltage(p, 1, Real(2.0L) * pi * t);
        EXPECT_EQ(rows[3 + k], format_round_trip(t) + "," + format_round_trip(u) + "," + format_round_trip(i_of_u(p, u)));
    }
}

TEST(ValuesText, ParametersDriveAndPanelRowsTabSeparated)
{
    const std::vector<std::string> rows = lines_of(values_text(Params{}, 0));
    ASSERT_GT(rows.size(), 30u);
    EXPECT_EQ(rows[0], "Uo\t2.0000E+000\tV");
    EXPECT_EQ(rows[6], "C4\t1.2800E-005\tA / [ V²V² ]");
    EXPECT_EQ(rows[7], "Ansteuerung\tu ( t ) = Uo + U1 · sin ( w1 · t )");
    Fourier f;
    fourier_analysis_values(Params{}, 0, u_eff_of(Params{}), f);
    auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("Effektivwert :\t" + format_e5(f.i_eff) + "\tA"));
    EXPECT_TRUE(has("n\ta [ n ] / A\tb [ n ] / A"));
    EXPECT_TRUE(has("1\t" + format_e5(f.a_n[1]) + "\t" + format_e5(f.b_n[1])));
    EXPECT_TRUE(has("0\t" + format_e5(f.amp_n[0])));
    EXPECT_TRUE(has("Wirkleistung\t" + format_e5(f.p_act) + "\tW"));
}

TEST(ValuesExport, AFaultPropagatesAndNothingIsReturned)
{
    Params p;
    p.u0 = 1e10L;
    p.c4 = 1e4900L;  // c4·u⁴ overflows the extended range
    EXPECT_THROW(samples_csv(p, 0), Fault);
    EXPECT_THROW(values_text(p, 0), Fault);
    EXPECT_THROW(analysis_json(p, 0), Fault);
}

}  // namespace
}  // namespace lumira
