// The values taken out of the program: CSV samples, the analysis as text and as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "diagrams/time_diagrams.h"
#include "diagrams/values_export.h"
#include "language/catalogue.h"
#include "language/texts.h"
#include "model/fault.h"
#include "model/fourier.h"
#include "model/number_format.h"

namespace lumira {
namespace {

struct InLanguage {
    explicit InLanguage(std::string_view code) { EXPECT_TRUE(set_language(code)); }
    ~InLanguage() { set_language("de"); }
};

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

// Every row is the drive and i_of_u of it; at the quarter periods (t/T = k/4) the sine is
// exact, 0, ±1, so u = Uo + U1·(0, 1, 0, −1) for sin, and for cos the same shifted by T/4,
// whatever the number of samples, while a computed sin(π) is not 0.
TEST(SamplesCsv, EachRowIsTheDriveAndExactAtTheQuarterPeriods)
{
    auto state = [](Real u0, Real u1, Real c2) {
        Params p;
        p.u0 = u0;
        p.u1 = u1;
        p.c2 = c2;
        return p;
    };
    struct Case {
        const char* name;
        Params p;
        int drive_item;
        int n;
    } cases[] = {
        {"defaults, sin", Params{}, 0, default_sample_count},
        {"defaults, cos", Params{}, 1, default_sample_count},
        {"negative bias, cos, 5 samples", state(-1.5L, 3.0L, 8e-5L), 1, 5},
        {"fractions, sin, 9 samples", state(Real(1.0L) / 3, Real(1.0L) / 7, Real(1.0L) / 3), 0, 9},
        {"negative amplitude, sin", state(0.1L, -7.0L, -2e-4L), 0, default_sample_count},
        {"large drive, cos, 13 samples", state(1000.0L, 1e3L, 3e-12L), 1, 13},
        {"no bias, sin, 7 samples (T/2 the only inner quarter)", state(0.0L, 0.01L, 0.0L), 0, 7},
    };
    constexpr int sine_at[] = {0, 1, 0, -1, 0}, cosine_at[] = {1, 0, -1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = lines_of(samples_csv(c.p, c.drive_item, c.n));
        ASSERT_EQ(rows.size(), 3u + static_cast<std::size_t>(c.n));
        int quarters = 0;
        for (int k = 0; k < c.n; ++k) {
            const Real t = Real(k) / Real(c.n - 1);
            Real u = drive_voltage(c.p, c.drive_item, Real(2.0L) * pi * t);
            if (4 * k % (c.n - 1) == 0) {
                const int q = 4 * k / (c.n - 1);
                u = c.p.u0 + c.p.u1 * Real(c.drive_item == 0 ? sine_at[q] : cosine_at[q]);
                ++quarters;
            }
            EXPECT_EQ(rows[3 + k], format_shortest(t) + "," + format_shortest(u) + "," + format_shortest(i_of_u(c.p, u)))
                << "k = " << k;
        }
        EXPECT_EQ(quarters, (c.n - 1) % 4 == 0 ? 5 : (c.n - 1) % 2 == 0 ? 3 : 2);
    }
    // As the typed inputs make them: u(T/2) = Uo = 2, not 1.9999999999999999998.
    const std::vector<std::string> rows = lines_of(samples_csv(Params{}, 0));
    EXPECT_EQ(split(rows[3 + 320], ','), (std::vector<std::string>{"0.5", "2", format_shortest(i_of_u(Params{}, 2.0L))}));
    EXPECT_EQ(split(rows[3 + 480], ',')[1], "-3");
    EXPECT_EQ(split(lines_of(samples_csv(Params{}, 1))[3 + 160], ',')[1], "2");
}

// The CSV in each language and form: the exact head lines, then every cell read as a
// spreadsheet of that language reads it (the separator splits, its decimal sign, E for the power
// of ten, no other mark) is a number, and the same number, to the 15 digits a spreadsheet keeps,
// as the machine form's cell. The machine form is the same bytes in every language.
TEST(SamplesCsv, OpensInColumnsWithNumbersInASpreadsheetOfEachLanguage)
{
    struct Case {
        const char* language;
        CsvForm form;
        std::vector<std::string> head;
    } cases[] = {
        {"de", CsvForm::spreadsheet,
         {"\xEF\xBB\xBFUo/V;U1/V;C0/A;C1/(A/V);C2/(A/V²);C3/(A/V³);C4/(A/V⁴);Ansteuerung",
          "2;5;1E-03;1E-03;8E-05;3,2E-05;1,28E-05;sin", "t/T;u/V;i/A", "0;2;3,7808E-03",
          "1,5625E-03;2,04908659668575;3,88596097998395E-03"}},
        {"en", CsvForm::spreadsheet,
         {"\xEF\xBB\xBFUo/V,U1/V,C0/A,C1/(A/V),C2/(A/V²),C3/(A/V³),C4/(A/V⁴),Drive",
          "2,5,1E-03,1E-03,8E-05,3.2E-05,1.28E-05,sin", "t/T,u/V,i/A", "0,2,3.7808E-03",
          "1.5625E-03,2.04908659668575,3.88596097998395E-03"}},
    };
    const std::vector<std::string> machine_head = {
        "Uo/V,U1/V,C0/A,C1/A / V,C2/A / V²,C3/A / V³,C4/A / [ V²V² ],drive", "2,5,0.001,0.001,8e-05,3.2e-05,1.28e-05,sin",
        "t/T,u/V,i/A", "0,2,0.0037808", "0.0015625,2.0490865966857480876,0.003885960979983950999"};
    Params p;
    p.u0 = -1.25L;  // negative voltages and currents too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const InLanguage language(c.language);
        const std::vector<std::string> rows = lines_of(samples_csv(Params{}, 0, default_sample_count, c.form));
        ASSERT_EQ(rows.size(), 3u + 641u);
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5), c.head);
        const std::vector<std::string> exact = lines_of(samples_csv(Params{}, 0, default_sample_count, CsvForm::machine));
        EXPECT_EQ(std::vector<std::string>(exact.begin(), exact.begin() + 5), machine_head);

        const bool german = std::string_view(c.language) == "de";
        const char separator = german ? ';' : ',';
        const std::regex number(german ? R"(-?\d+(,\d+)?(E[-+]\d+)?)" : R"(-?\d+(\.\d+)?(E[-+]\d+)?)");
        const std::vector<std::string> sheet = lines_of(samples_csv(p, 1, default_sample_count, c.form));
        const std::vector<std::string> machine = lines_of(samples_csv(p, 1, default_sample_count, CsvForm::machine));
        ASSERT_EQ(sheet.size(), machine.size());
        int numbers = 0;
        for (std::size_t r = 1; r < sheet.size(); ++r) {
            if (r == 2) continue;  // the column heads
            const std::vector<std::string> cells = split(sheet[r], separator), exact_cells = split(machine[r], ',');
            ASSERT_EQ(cells.size(), exact_cells.size()) << sheet[r];
            for (std::size_t k = 0; k < cells.size(); ++k) {
                if (r == 1 && k == 7) {
                    EXPECT_EQ(cells[k], "cos");
                    continue;
                }
                ASSERT_TRUE(std::regex_match(cells[k], number)) << sheet[r];
                std::string read = cells[k];
                std::replace(read.begin(), read.end(), ',', '.');
                const long double value = std::strtold(read.c_str(), nullptr);
                const long double want = std::strtold(exact_cells[k].c_str(), nullptr);
                EXPECT_LE(std::fabs(value - want), 5e-15L * std::fabs(want)) << cells[k] << " for " << exact_cells[k];
                ++numbers;
            }
        }
        EXPECT_EQ(numbers, 7 + 3 * 641);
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

// A reference to compare with: the current state without C3 against the defaults.
Params without_c3()
{
    Params p;
    p.c3 = 0.0L;
    return p;
}
const ComparedState the_defaults{Params{}, 0};

std::string e5_bare(Real v)
{
    const std::string s = format_e5(v);
    return s.substr(s.find_first_not_of(' '));
}

// The values text keeps its rows and adds a block: each parameter, the drive and each result
// current, reference and current − reference, a harmonic with its n; no difference where a
// value is undefined.
TEST(ValuesText, AReferenceFollowsWithTheDifferences)
{
    const Params p = without_c3();
    const std::string plain = values_text(p, 1), compared = values_text(p, 1, the_defaults);
    ASSERT_EQ(compared.rfind(plain, 0), 0u);
    const std::vector<std::string> rows = lines_of(compared.substr(plain.size()));
    ASSERT_EQ(rows.size(), 36u);  // the heading's three, 7 parameters, drive, U eff, 3 + 18 + 3 results
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], "Vergleich mit dem festgehaltenen Zustand");
    EXPECT_EQ(rows[2], "Größe\tn\taktuell\tVergleich\tDifferenz\tEinheit");
    EXPECT_EQ(rows[3], "Uo\t\t2.0000E+000\t2.0000E+000\t0.0000E+000\tV");
    EXPECT_EQ(rows[8], "C3\t\t0.0000E+000\t3.2000E-005\t-3.2000E-005\tA / V³");
    EXPECT_EQ(rows[10], "Ansteuerung\t\tu ( t ) = Uo + U1 · cos ( w1 · t )\tu ( t ) = Uo + U1 · sin ( w1 · t )");
    Fourier now, then;
    fourier_analysis_values(p, 1, u_eff_of(p), now);
    fourier_analysis_values(Params{}, 0, u_eff_of(Params{}), then);
    const auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("Effektivwert :\t\t" + format_e5(now.i_eff) + "\t" + format_e5(then.i_eff) + "\t" +
                    e5_bare(now.i_eff - then.i_eff) + "\tA"));
    EXPECT_TRUE(has("A [ n ] / A\t3\t3.2000E-003\t4.2000E-003\t-1.0000E-003"));
    EXPECT_TRUE(has("Phi [ n ] / °\t2\t90.00\t-90.00\t1.8000E+002"));
    // A percentage's difference in percent, as it is printed.
    EXPECT_TRUE(has("Klirrfaktor : \t\t46.00\t46.12\t" + e5_bare((*now.dist_factor - *then.dist_factor) * 100.0L) + "\t%"));
    EXPECT_TRUE(has("Wirkleistung\t\t" + format_e5(now.p_act) + "\t" + format_e5(then.p_act) + "\t" +
                    e5_bare(now.p_act - then.p_act) + "\tW"));

    // Without an AC part the distortion factor is undefined: no difference.
    Params dc;
    dc.c1 = dc.c2 = dc.c3 = dc.c4 = 0.0L;
    const std::vector<std::string> dc_rows = lines_of(values_text(dc, 0, the_defaults));
    const auto distortion = std::find_if(dc_rows.rbegin(), dc_rows.rend(), [](const std::string& r) { return r.rfind("Klirrfaktor", 0) == 0; });
    ASSERT_NE(distortion, dc_rows.rend());
    const std::vector<std::string> cells = split(*distortion, '\t');
    ASSERT_EQ(cells.size(), 6u) << *distortion;
    EXPECT_EQ(cells[2], std::string(texts::distortion_undefined));
    EXPECT_EQ(cells[3], "46.12");
    EXPECT_EQ(cells[4], "");
}

// The samples with a reference: both header rows and every sample row go on with the
// reference's; taking those columns away leaves the CSV without one, in both forms.
TEST(SamplesCsv, AReferenceAddsItsColumnsAndTheDifference)
{
    const Params p = without_c3();
    for (CsvForm form : {CsvForm::machine, CsvForm::spreadsheet}) {
        SCOPED_TRACE(form == CsvForm::machine ? "machine" : "spreadsheet");
        const char sep = form == CsvForm::machine ? ',' : ';';
        const std::vector<std::string> plain = lines_of(samples_csv(p, 0, 5, form)),
                                       compared = lines_of(samples_csv(p, 0, 5, form, the_defaults));
        ASSERT_EQ(plain.size(), compared.size());
        for (std::size_t k = 0; k < plain.size(); ++k) {
            SCOPED_TRACE(compared[k]);
            const std::vector<std::string> a = split(plain[k], sep), b = split(compared[k], sep);
            ASSERT_EQ(b.size(), a.size() + (k < 2 ? 8 : 3));
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
        }
        if (form == CsvForm::machine) {
            EXPECT_EQ(split(compared[0], ',')[8], "ref_Uo/V");
            EXPECT_EQ(split(compared[1], ',')[13], "3.2e-05");
            EXPECT_EQ(compared[2], "t/T,u/V,i/A,u_ref/V,i_ref/A,i-i_ref/A");
            // At t = T/4 both drives are Uo + U1 exactly.
            const std::vector<std::string> quarter = split(compared[4], ',');
            const Real u = 7.0L;
            EXPECT_EQ(quarter[3], "7");
            EXPECT_EQ(quarter[4], format_shortest(i_of_u(Params{}, u)));
            EXPECT_EQ(quarter[5], format_shortest(i_of_u(p, u) - i_of_u(Params{}, u)));
        } else {
            EXPECT_EQ(split(compared[0], ';')[8], "Vergleich Uo/V");
            EXPECT_EQ(split(compared[0], ';')[15], "Vergleich Ansteuerung");
        }
    }
}

// The JSON with a reference: two objects before "scenario", the reference's results and the
// differences under the same keys (null where undefined); without them, the JSON of before.
TEST(AnalysisJson, AReferenceAndTheDifferencesStandBeforeTheScenario)
{
    Params dc;
    dc.c1 = dc.c2 = dc.c3 = dc.c4 = 0.0L;
    const std::string plain = analysis_json(dc, 0, "{\n  \"a\": 1\n}\n");
    const std::string compared = analysis_json(dc, 0, "{\n  \"a\": 1\n}\n", format_shortest, the_defaults);
    const std::size_t from = compared.find("  \"reference\": {\n"), to = compared.find("  \"scenario\": ");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(compared.substr(0, from) + compared.substr(to), plain);
    const std::string members = compared.substr(from, to - from);
    const std::size_t difference = members.find("  },\n  \"difference\": {\n");
    ASSERT_NE(difference, std::string::npos);
    const std::string kept = members.substr(0, difference), differences = members.substr(difference);
    Fourier now, then;
    fourier_analysis_values(dc, 0, u_eff_of(dc), now);
    fourier_analysis_values(Params{}, 0, u_eff_of(Params{}), then);
    EXPECT_NE(kept.find("    \"i_eff\": " + format_shortest(then.i_eff) + ",\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("    \"dist_factor\": " + format_shortest(*then.dist_factor) + ",\n"), std::string::npos);
    EXPECT_NE(differences.find("    \"i_eff\": " + format_shortest(now.i_eff - then.i_eff) + ",\n"), std::string::npos);
    EXPECT_NE(differences.find("    \"dist_factor\": null,\n"), std::string::npos) << differences;
    EXPECT_NE(differences.find("    \"ac_share\": ["), std::string::npos);
    EXPECT_EQ(members.substr(members.size() - 5), "  },\n");
    // Without a scenario the difference closes the object.
    const std::string alone = analysis_json(dc, 0, {}, format_shortest, the_defaults);
    EXPECT_EQ(alone.substr(alone.size() - 7), "\n  }\n}\n");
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
