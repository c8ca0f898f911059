// The values taken out of the program: CSV samples, the analysis as text and as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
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
    EXPECT_EQ(rows[1], "2,5,0.001,0.001,8e-05,3.2e-05,1.28e-05,sin");  // the defaults as typed
    EXPECT_EQ(rows[2], "t/T,u/V,i/A");
    // t = T/4: the sine's peak, u = 7 V exactly, and the current exactly as i_of_u gives it.
    const std::vector<std::string> quarter = split(rows[3 + 160], ',');
    ASSERT_EQ(quarter.size(), 3u);
    EXPECT_EQ(quarter[0], "0.25");
    EXPECT_EQ(quarter[1], "7");
    EXPECT_EQ(quarter[2], format_shortest(i_of_u(p, 7.0L)));
    EXPECT_EQ(std::strtold(quarter[2].c_str(), nullptr), i_of_u(p, 7.0L).value());  // bit for bit back
    // The period closes: the last sample is t/T = 1.
    EXPECT_EQ(split(rows.back(), ',')[0], "1");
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
        EXPECT_EQ(rows[3 + k], format_shortest(t) + "," + format_shortest(u) + "," + format_shortest(i_of_u(p, u)));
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

// The export's JSON writes each number as its shortest text, lumira-cli's with 21 digits: the
// same members, and each pair of texts reads back to the same value.
TEST(AnalysisJson, ShortestAndTwentyOneDigitTextsAreTheSameValues)
{
    Params p;
    p.c0 = 1.0L / 3.0L;
    const std::string shortest = analysis_json(p, 1), digits21 = analysis_json(p, 1, {}, format_round_trip);
    const std::regex number(R"(-?\d[\d.]*(?:e[-+]\d+)?)");
    EXPECT_EQ(std::regex_replace(shortest, number, "#"), std::regex_replace(digits21, number, "#"));
    std::sregex_iterator a(shortest.begin(), shortest.end(), number), b(digits21.begin(), digits21.end(), number), end;
    int count = 0;
    for (; a != end && b != end; ++a, ++b, ++count) {
        SCOPED_TRACE(a->str() + " " + b->str());
        EXPECT_LE(a->str().size(), b->str().size());
        EXPECT_EQ(std::strtold(a->str().c_str(), nullptr), std::strtold(b->str().c_str(), nullptr));
        EXPECT_EQ(a->str(), format_shortest(std::strtold(a->str().c_str(), nullptr)));  // every key, ac_share too
    }
    EXPECT_GT(count, 25);
    EXPECT_NE(shortest.find("\"u_max\": 7,"), std::string::npos) << shortest;  // Uo + U1, as people write it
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
