// "lumira-cli fit" run as a process: its text and JSON, the scenario file it writes, standard
// input, and its refusals with their exit codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/number_format.h"
#include "scenario/scenario.h"
#include "tests/support/process_run.h"

namespace {

using lumira::test::file_bytes;
using lumira::test::write_file;
using lumira::test::ProcessRun;
using lumira::test::TempFolder;

// Runs lumira-cli with `args`, `input` on its standard input.
ProcessRun run_fit_cli(const std::vector<std::string>& args, const std::string& input = "")
{
    return lumira::test::run_process(LUMIRA_CLI_PATH, args, input);
}

// i = 1 mA + 1 mA/V·u + 0.08 mA/V²·u² (the default element's first three), in German form.
const std::string parabola = "u/V;i/mA\n-2;-0,68\n-1;0,08\n0;1\n1;2,08\n2;3,32\n3;4,72\n";

TEST(CliFit, PrintsTheCoefficientsAsEntryTexts)
{
    TempFolder dir;
    write_file(dir.file("p.csv"), parabola);
    const ProcessRun r = run_fit_cli({"fit", dir.file("p.csv"), "--degree", "2"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The coefficients to about 1e-16 (the data in mA are not exact binary numbers), the
    // rest in form: every result with 21 significant digits, the point's u as in the file.
    const std::regex format(
        "C0 = (1\\.0{16}\\d{4}e-03|9\\.9{16}\\d{4}e-04)\nC1 = (1\\.0{16}\\d{4}e-03|9\\.9{16}\\d{4}e-04)\n"
        "C2 = (8\\.0{16}|7\\.9{16})\\d{4}e-05\nC3 = 0\\.0{20}e\\+00\nC4 = 0\\.0{20}e\\+00\n"
        "Grad: 2\nMesspunkte: 6\nBestimmtheitsmaß R²: (1\\.0{20}e\\+00|9\\.9{16}\\d{4}e-01)\n"
        "Größtes Residuum: -?\\d\\.\\d{20}e-\\d+ A bei u = -?\\d V\n"
        "Kondition: \\d\\.\\d{20}e\\+0[0-2]\n"
        "Anpassung gut: R² ≥ 0.99 und größtes Residuum höchstens 5 % des größten \\|i\\|.\n");
    EXPECT_TRUE(std::regex_match(r.out, format)) << r.out;

    // Standard input gives the same; so does the English form of the same points.
    EXPECT_EQ(run_fit_cli({"fit", "-", "--degree=2"}, parabola).out, r.out);
    std::string english = parabola;
    for (char& c : english) c = c == ',' ? '.' : c == ';' ? '\t' : c;
    EXPECT_EQ(run_fit_cli({"fit", "--degree", "2", "-"}, english).out, r.out);

    // The labels follow the language; the numbers do not.
    const ProcessRun en = run_fit_cli({"--lang", "en", "fit", dir.file("p.csv"), "--degree", "2"});
    EXPECT_NE(en.out.find("Degree: 2\n"), std::string::npos) << en.out;
    EXPECT_EQ(en.out.substr(0, en.out.find("Degree")), r.out.substr(0, r.out.find("Grad")));
}

TEST(CliFit, JsonHasEveryKeyAndTheResidualOfEachPoint)
{
    const ProcessRun r = run_fit_cli({"fit", "-", "--json"}, parabola + "4;6,5\n-3;0,9\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string number = "-?\\d\\.\\d{20}e[-+]\\d+";
    std::string pattern = "\\{\n";
    for (const char* key : {"c0", "c1", "c2", "c3", "c4"}) pattern += "  \"" + std::string(key) + "\": " + number + ",\n";
    pattern += "  \"degree\": 4,\n  \"points\": 8,\n";
    for (const char* key : {"r_squared", "largest_residual", "largest_residual_u", "condition", "residual_share"})
        pattern += "  \"" + std::string(key) + "\": " + number + ",\n";
    pattern += "  \"poor\": false,\n";
    pattern += "  \"residuals\": \\[" + number;
    for (int k = 1; k < 8; ++k) pattern += ", " + number;
    pattern += "\\]\n\\}\n";
    EXPECT_TRUE(std::regex_match(r.out, std::regex(pattern))) << r.out;
}

// 25 points of a diode's exponential from 0 to 0.7 V (typed with four decimals): no polynomial
// of degree 4 follows it, and both outputs say so; the point of the largest residual, the last
// one, is printed as the file has it, not as the 21 digits of the nearest long double.
TEST(CliFit, APoorFitIsSaidPlainly)
{
    std::string diode = "u/V;i/mA\n";
    for (int k = 0; k <= 24; ++k) {
        char line[64];
        const double u = 0.7 * k / 24;
        std::snprintf(line, sizeof line, "%.4f;%.6e\n", u, 1e-9 * std::expm1(u / 0.025));
        for (char* c = line; *c; ++c)
            if (*c == '.') *c = ',';
        diode += line;
    }
    ASSERT_NE(diode.find("\n0,7000;"), std::string::npos);
    const ProcessRun text = run_fit_cli({"fit", "-"}, diode);
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find(" A bei u = 0.7 V\n"), std::string::npos) << text.out;
    const std::regex poor("\nAnpassung schlecht: R² = 0\\.8\\d{3}, größtes Residuum 2\\d\\.\\d % des größten \\|i\\| "
                          "\\(gut ist R² ≥ 0.99 und höchstens 5 %\\)\\. Ein Polynom vom Grad höchstens 4 kann einer "
                          "exponentiellen Kennlinie [^\n]+\n$");
    EXPECT_TRUE(std::regex_search(text.out, poor)) << text.out;

    const ProcessRun json = run_fit_cli({"fit", "-", "--json"}, diode);
    EXPECT_NE(json.out.find("\n  \"poor\": true,\n"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\n  \"residual_share\": 2."), std::string::npos) << json.out;

    const ProcessRun en = run_fit_cli({"--lang", "en", "fit", "-"}, diode);
    EXPECT_NE(en.out.find("\nPoor fit: R² = 0.8"), std::string::npos) << en.out;
}

// The scenario file holds the printed coefficients bit for bit and the defaults for the rest.
TEST(CliFit, ScenarioOutRoundTrip)
{
    TempFolder dir;
    const std::string file = dir.file("fit.lumira");
    const ProcessRun r = run_fit_cli({"fit", "-", "--scenario-out", file}, parabola + "4;6,5\n-3;0,9\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const lumira::ScenarioRead read = lumira::read_scenario_file(file);
    ASSERT_TRUE(std::holds_alternative<lumira::Scenario>(read));
    const lumira::Scenario& s = std::get<lumira::Scenario>(read);
    const lumira::Scenario defaults;
    EXPECT_EQ(s.model.u0.value(), defaults.model.u0.value());
    EXPECT_EQ(s.model.u1.value(), defaults.model.u1.value());
    EXPECT_EQ(s.drive_item, defaults.drive_item);
    const lumira::Real written[5] = {s.model.c0, s.model.c1, s.model.c2, s.model.c3, s.model.c4};
    for (int j = 0; j < 5; ++j) {
        const std::string line = "C" + std::to_string(j) + " = ";
        const std::size_t at = r.out.find(line);
        ASSERT_NE(at, std::string::npos);
        const std::string text = r.out.substr(at + line.size(), r.out.find('\n', at) - at - line.size());
        EXPECT_EQ(text, lumira::format_round_trip(written[j])) << j;
    }
    // An existing file is replaced only by a complete new one.
    EXPECT_EQ(run_fit_cli({"fit", "-", "--scenario-out", file}, "1;x\n").exit_code, 2);
    EXPECT_TRUE(std::holds_alternative<lumira::Scenario>(lumira::read_scenario_file(file)));
}

TEST(CliFit, RefusalsAndExitCodes)
{
    TempFolder dir;
    write_file(dir.file("p.csv"), parabola);
    write_file(dir.file("bad.csv"), "u;i\n1;2\n2;zwei\n");
    const std::string hint = "Hilfe: lumira-cli --help\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int exit_code;
        std::string err;
    } cases[] = {
        {"no file", {"fit"}, "", 2,
         "Die Datei mit den Messwerten fehlt (lumira-cli fit DATEI, „-“ für die Standardeingabe).\n" + hint},
        {"two files", {"fit", "a.csv", "b.csv"}, "", 2, "Nur eine Datei mit Messwerten ist möglich: b.csv\n" + hint},
        {"unknown option", {"fit", "-", "--grad", "2"}, "", 2, "Unbekannte Option: --grad\n" + hint},
        {"degree without value", {"fit", "-", "--degree"}, "", 2, "Fehlender Wert für die Option --degree\n" + hint},
        {"degree 5", {"fit", "-", "--degree", "5"}, "", 2, "Unzulässiger Grad für --degree (erlaubt 1 bis 4): 5\n"},
        {"degree 0", {"fit", "-", "--degree=0"}, "", 2, "Unzulässiger Grad für --degree (erlaubt 1 bis 4): 0\n"},
        {"degree 2.0", {"fit", "-", "--degree", "2.0"}, "", 2, "Unzulässiger Grad für --degree (erlaubt 1 bis 4): 2.0\n"},
        {"missing file", {"fit", dir.file("fehlt.csv")}, "", 2,
         "Die Messwerte aus " + dir.file("fehlt.csv") + " wurden nicht übernommen: die Datei existiert nicht\n"},
        {"directory", {"fit", dir.path}, "", 2,
         "Die Messwerte aus " + dir.path + " wurden nicht übernommen: das ist ein Verzeichnis, keine Datei\n"},
        {"refused line", {"fit", dir.file("bad.csv")}, "", 2,
         "Die Messwerte aus " + dir.file("bad.csv") + " wurden nicht übernommen: Zeile 3: „zwei“ ist keine Zahl\n"},
        {"empty standard input", {"fit", "-"}, "", 2,
         "Die Messwerte aus der Standardeingabe wurden nicht übernommen: keine Messpunkte gefunden\n"},
        // A pasted run of digits, a zero byte and a file saved in UTF-16: each named, the field
        // quoted in a few characters, never raw.
        {"five million digits", {"fit", "-"}, "0;1\n1;" + std::string(5'000'000, '7') + "\n", 2,
         "Die Messwerte aus der Standardeingabe wurden nicht übernommen: Zeile 2: „" + std::string(30, '7') +
             "…“ ist länger als 100 Zeichen\n"},
        {"zero byte", {"fit", "-"}, std::string("0;1\n1;0.5\0" "1\n", 12), 2,
         "Die Messwerte aus der Standardeingabe wurden nicht übernommen: Zeile 2: „0.5\\x001“ enthält das "
         "Steuerzeichen U+0000\n"},
        {"UTF-16", {"fit", "-"}, std::string("\xFF\xFE" "0\0;\0" "1\0\n\0", 10), 2,
         "Die Messwerte aus der Standardeingabe wurden nicht übernommen: die Datei ist in UTF-16 gespeichert; bitte "
         "als UTF-8 speichern\n"},
        {"too few points", {"fit", "-", "--json"}, "0;1\n1;2\n1;3\n2;1\n", 2,
         "Die Kennlinie wurde nicht angepasst: für den Grad 4 sind mindestens 5 Messpunkte mit verschiedenen "
         "Spannungen u nötig, es gibt 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r = run_fit_cli(c.args, c.input);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }

    // A scenario file that cannot be written: exit 1, the results printed all the same.
    const ProcessRun not_written = run_fit_cli({"fit", dir.file("p.csv"), "--degree", "2", "--scenario-out", dir.file("fehlt/f.lumira")});
    EXPECT_EQ(not_written.exit_code, 1);
    EXPECT_EQ(not_written.out.rfind("C0 = ", 0), 0u);
    EXPECT_EQ(not_written.err, "Die Szenario-Datei   " + dir.file("fehlt/f.lumira") +
                                   "   wurde nicht gespeichert.\n\ndie Datei kann nicht angelegt werden (den Ordner oder die Datei gibt es nicht)\n");

    const ProcessRun help = run_fit_cli({"--help"});
    EXPECT_NE(help.out.find("lumira-cli fit DATEI|- [--degree N] [--json] [--scenario-out DATEI.lumira]"), std::string::npos);
}

}  // namespace
