// lumira-cli run as a process: its output, its JSON, its messages and exit codes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/fourier.h"
#include "model/power_split.h"
#include "tests/support/mounted_folder.h"
#include "tests/support/process_run.h"

namespace {

using lumira::test::file_bytes;
using lumira::test::run_process;
using lumira::test::TempFolder;
using lumira::test::ProcessRun;

ProcessRun run_cli(const std::vector<std::string>& args) { return run_process(LUMIRA_CLI_PATH, args); }

// The program's JSON, its numbers read as long double (exactly as strtold reads their text).
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

TEST(Cli, DefaultsPrintThePanels)
{
    const ProcessRun r = run_cli({"analyse"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* text : {"Kennwerte von    i ( t )", "2.3183E-002 A", "46.12%", "FOURIER-Koeffizienten zu     i ( t )",
                             "-1.1240E-002", "180.00", "S  =  9.4170E-002 VA", "P  =  8.5962E-002 W",
                             "Q  =  3.8452E-002 var", "U eff = 4.0620E+000 V"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(Cli, DriveAndUndefinedDistortion)
{
    const ProcessRun cosine = run_cli({"analyse", "--drive", "cos"});
    EXPECT_EQ(cosine.exit_code, 0);
    EXPECT_EQ(cosine.out.find("-1.1240E-002"), std::string::npos);  // a2 turns positive
    EXPECT_NE(cosine.out.find("1.1240E-002"), std::string::npos);

    const ProcessRun constant = run_cli({"analyse", "--c1", "0", "--c2", "0", "--c3", "0", "--c4", "0"});
    EXPECT_EQ(constant.exit_code, 0) << constant.err;
    EXPECT_NE(constant.out.find("Klirrfaktor :   nicht definiert"), std::string::npos) << constant.out;
}

TEST(Cli, JsonHoldsEveryResultAtFullPrecision)
{
    const ProcessRun r = run_cli({"analyse", "--json", "--c2", "1/3", "--u1", "-5"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Json obj = Json::parse(r.out, nullptr, false);
    ASSERT_TRUE(obj.is_object()) << r.out;
    for (const char* key : {"a", "b", "amp", "phi", "ac_share"}) {
        ASSERT_TRUE(obj.contains(key)) << key;
        ASSERT_TRUE(obj[key].is_array()) << key;
        EXPECT_EQ(obj[key].size(), 5u) << key;
        for (const Json& v : obj[key]) EXPECT_TRUE(v.is_number()) << key;
    }
    for (const char* key : {"i_eff", "dc", "dist_factor", "u_eff", "s", "p", "q", "u_min", "u_max", "p0", "p1", "q1",
                            "d", "lambda", "cos_phi1", "thd_f"}) {
        ASSERT_TRUE(obj.contains(key)) << key;
        EXPECT_TRUE(obj[key].is_number()) << key;
    }
    EXPECT_TRUE(obj["scenario"].is_object());
    EXPECT_EQ(obj.size(), 22u);
    // The earlier keys keep their order; the power split follows them, "scenario" stays last.
    std::size_t last = 0;
    for (const char* key : {"\"a\"", "\"b\"", "\"amp\"", "\"phi\"", "\"i_eff\"", "\"dc\"", "\"dist_factor\"",
                            "\"u_eff\"", "\"s\"", "\"p\"", "\"q\"", "\"u_min\"", "\"u_max\"", "\"p0\"", "\"p1\"",
                            "\"q1\"", "\"d\"", "\"lambda\"", "\"cos_phi1\"", "\"thd_f\"", "\"ac_share\"",
                            "\"scenario\""}) {
        const std::size_t at = r.out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // Every coefficient converts back to exactly the extended value the model computes.
    lumira::Params p;
    p.c2 = 1.0L / 3.0L;
    p.u1 = -5.0L;
    lumira::Fourier f;
    lumira::fourier_analysis_values(p, 0, lumira::u_eff_of(p), f);
    const auto value = [&obj](const char* key, std::size_t n = 0) {
        const Json& v = obj[key];
        return (v.is_array() ? v[n] : v).get<long double>();
    };
    for (std::size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(value("a", n), f.a_n[n].value()) << n;
        EXPECT_EQ(value("phi", n), f.phi_n[n].value()) << n;
    }
    EXPECT_EQ(value("q"), f.q_react.value());
    const lumira::PowerSplit split = lumira::power_split(p, 0, f);
    EXPECT_EQ(value("p0"), split.p0.value());
    EXPECT_EQ(value("d"), f.q_react.value());
    EXPECT_EQ(value("lambda"), split.lambda->value());
    EXPECT_EQ(value("thd_f"), split.thd_f->value());
    EXPECT_EQ(value("ac_share", 2), split.ac_share[2].value());
    EXPECT_EQ(value("a", 0), value("dc"));
    // 21 significant digits: d.dddddddddddddddddddde±XX, in the text as written.
    std::smatch a_text;
    ASSERT_TRUE(std::regex_search(r.out, a_text, std::regex(R"re("a": \[([^\]]*)\])re"))) << r.out;
    const std::string a_list = a_text[1];
    std::size_t numbers = 0;
    const std::regex number(R"([^,\s]+)");
    for (auto it = std::sregex_iterator(a_list.begin(), a_list.end(), number); it != std::sregex_iterator();
         ++it, ++numbers) {
        const std::string v = it->str();
        const std::size_t e = v.find('e');
        ASSERT_NE(e, std::string::npos) << v;
        EXPECT_EQ(e - (v[0] == '-' ? 1 : 0), 22u) << v;
    }
    EXPECT_EQ(numbers, 5u);
    EXPECT_EQ(value("u_min"), -3.0L);
    EXPECT_EQ(value("u_max"), 7.0L);

    const ProcessRun constant = run_cli({"analyse", "--json", "--c1", "0", "--c2", "0", "--c3", "0", "--c4", "0"});
    const Json obj2 = Json::parse(constant.out, nullptr, false);
    ASSERT_TRUE(obj2.is_object()) << constant.out;
    EXPECT_TRUE(obj2["dist_factor"].is_null());
    // No fundamental current: its power factor and THD-F are undefined, never 0/0.
    EXPECT_TRUE(obj2["cos_phi1"].is_null());
    EXPECT_TRUE(obj2["thd_f"].is_null());
    EXPECT_EQ(obj2["ac_share"][1].get<long double>(), 0.0L);
}

TEST(Cli, RefusalsAndFaults)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        std::string err;  // exact, or empty to check only that there is a message
    } cases[] = {
        // Every refusal and fault of a value names its option, in either form of the option.
        {"numerator syntax", {"analyse", "--c2", "1/2/4"}, 2, "--c2: Ihre Zähler-Eingabe   1/2/4\nenthält unzulässige Zeichen !\n"},
        {"range of u1", {"analyse", "--u1", "9.9e-11"}, 2,
         "--u1: Ihre Eingabe   9.9e-11   liegt ausserhalb des zulässigen Wertebereiches!\n\n         | u1 | = > 1.0000E-010\n"},
        {"division by zero", {"analyse", "--c4", "5/0"}, 3, "--c4: Gleitkommadivision durch Null.\n"},
        {"division by zero, --name=value", {"analyse", "--c4=5/0"}, 3, "--c4: Gleitkommadivision durch Null.\n"},
        {"the first refused option decides", {"analyse", "--u0", "1", "--c1", "x", "--c0", "1/0"}, 2,
         "--c1: Ihre Eingabe   x\nenthält unzulässige Zeichen !\n"},
        {"u0 in the samples", {"samples", "--u0", "1/0"}, 3, "--u0: Gleitkommadivision durch Null.\n"},
        {"c3 in a scenario file", {"scenario", "--out", "/nonexistent/a.lumira", "--c3", "abc"}, 2,
         "--c3: Ihre Eingabe   abc\nenthält unzulässige Zeichen !\n"},
        {"c0 in a picture", {"render", "--out", "/nonexistent/a.png", "--c0", "1/0"}, 3, "--c0: Gleitkommadivision durch Null.\n"},
        // An accepted value whose analysis faults is no refusal (exit 3), but it is named.
        {"overflow of a huge drive", {"analyse", "--u1", "1e1300"}, 3, "--u1: Gleitkommaüberlauf.\n"},
        {"bad drive", {"analyse", "--drive", "tan"}, 2, "--drive: Unzulässige Ansteuerung (erlaubt sind sin und cos): tan\n"},
        {"bad drive in the samples", {"samples", "--drive=x"}, 2, "--drive: Unzulässige Ansteuerung (erlaubt sind sin und cos): x\n"},
        {"unknown option", {"analyse", "--u5", "1"}, 2, ""},
        {"missing value", {"analyse", "--c0"}, 2, ""},
        {"unknown subcommand", {"analyze"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.out, "");
        if (c.err.empty())
            EXPECT_NE(r.err, "");
        else
            EXPECT_EQ(r.err, c.err);
    }
}

// The commands that set a state read their options alike; what differs is each one's own
// options, whether it takes the display flags, and its help hint.
TEST(Cli, StateCommandsReadTheirOptionsAlike)
{
    const std::string hint = "\nHilfe: lumira-cli --help\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"unknown in analyse", {"analyse", "--json", "--out", "x"}, "Unbekannte Option: --out" + hint},
        {"a display flag in analyse", {"analyse", "--mono"}, "Unbekannte Option: --mono" + hint},
        {"a display flag in the samples", {"samples", "--inverted"}, "Unbekannte Option: --inverted" + hint},
        {"the samples' own value", {"samples", "--n", "1"}, "Unzulässige Anzahl der Werte (erlaubt 2 bis 10000000): 1\n"},
        {"own option without its value", {"samples", "--n"}, "Fehlender Wert für die Option --n" + hint},
        {"unknown before a missing value", {"scenario", "--mono", "--bogus"}, "Unbekannte Option: --bogus" + hint},
        {"a flag is no value", {"link", "--u0"}, "Fehlender Wert für die Option --u0" + hint},
        {"the sound's drive", {"sound", "--fundamental", "--drive", "tan", "--out", "t.wav"},
         "Unzulässige Ansteuerung (erlaubt sind sin und cos): tan\n"},
        {"the link's drive", {"link", "--no-current", "--drive", "tan"},
         "--drive: Unzulässige Ansteuerung (erlaubt sind sin und cos): tan\n"},
        {"the render's hint", {"render", "--inverted", "--view", "x"},
         "Unzulässige Ansicht (erlaubt sind main und spectrum): x\nHilfe: lumira-cli render --help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // Help ends the reading: what follows it is not looked at; what stands before it is.
    EXPECT_EQ(run_cli({"render", "--help", "--bogus"}).exit_code, 0);
    EXPECT_EQ(run_cli({"render", "--bogus", "--help"}).exit_code, 2);
}

// A fault of the computation names the option whose value alone causes it, else the fewest
// options that cause it together; a scenario file's values are the ground the options stand on.
TEST(Cli, ComputationFaultsNameTheOptionsToBlame)
{
    const TempFolder dir;
    const std::string huge_c4 = dir.file("c4.lumira"), huge_u1 = dir.file("u1.lumira");
    lumira::test::write_file(huge_c4, R"({"format": "lumira-scenario", "version": 1, "parameters": {"c4": "1e10"}})");
    lumira::test::write_file(huge_u1, R"({"format": "lumira-scenario", "version": 1, "parameters": {"u1": "1e492"}})");
    const std::string overflow = "Gleitkommaüberlauf.\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"the drive alone", {"analyse", "--u1", "1e617"}, "--u1: " + overflow},
        {"the drive alone, JSON", {"analyse", "--json", "--c0", "1", "--u1", "1e617"}, "--u1: " + overflow},
        {"the drive alone, samples", {"samples", "--u1", "1e4000", "--c2", "1"}, "--u1: " + overflow},
        {"the drive alone, sound", {"sound", "--out", dir.file("a.wav"), "--u1", "1e4000"}, "--u1: " + overflow},
        {"two together", {"analyse", "--u1", "1e492", "--c4", "1e10"}, "--u1, --c4 zusammen: " + overflow},
        {"two together, the others left out", {"analyse", "--c0", "1e10", "--c4", "1e10", "--u0", "1e10", "--c3", "1e10", "--u1", "1e492"},
         "--c4, --u1 zusammen: " + overflow},
        {"with a file's coefficient", {"analyse", "--scenario", huge_c4, "--u1", "1e492"}, "--u1: " + overflow},
        {"with a file's drive", {"analyse", "--scenario", huge_u1, "--c4", "1e10"}, "--c4: " + overflow},
        {"the last value of an option counts", {"analyse", "--u1", "5", "--c4", "1e10", "--u1", "1e492"},
         "--u1, --c4 zusammen: " + overflow},
        {"in English", {"--lang", "en", "analyse", "--u1", "1e492", "--c4", "1e10"}, "--u1, --c4 together: Floating-point overflow.\n"},
        {"the picture", {"render", "--out", dir.file("r.png"), "--c4", "1e10", "--u1", "1e492"},
         "--c4, --u1 zusammen: " + overflow + "Das Bild ist unvollständig: gezeichnet wurde nur bis zum Fehler.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(Cli, HelpIsGerman)
{
    for (const char* arg : {"--help", "-h"}) {
        const ProcessRun r = run_cli({arg});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_NE(r.out.find("Aufruf:"), std::string::npos);
        EXPECT_NE(r.out.find("render"), std::string::npos);
    }
    const ProcessRun bare = run_cli({});
    EXPECT_EQ(bare.exit_code, 0);
    EXPECT_NE(bare.out.find("Aufruf:"), std::string::npos);
}

// Results that do not reach standard output (a full disk; here /dev/full) end as "not written",
// with the reason, for every program and command that prints them.
TEST(Cli, StandardOutputThatCannotBeWrittenIsReported)
{
    const TempFolder dir;
    const std::string points = dir.file("points.csv");
    lumira::test::write_file(points, "u,i\n0,0\n1,1\n2,4\n3,9\n4,16\n5,25\n");
    const std::string no_space = "Die Standardausgabe wurde nicht vollständig geschrieben: beim Schreiben ist ein Fehler "
                                 "aufgetreten (auf dem Datenträger ist kein Platz mehr)\n";
    const struct {
        const char* name;
        std::string program;
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    } cases[] = {
        {"samples beyond one buffer", LUMIRA_CLI_PATH, {"samples", "--n", "100000"}, 1, no_space},
        {"samples", LUMIRA_CLI_PATH, {"samples"}, 1, no_space},
        {"analyse", LUMIRA_CLI_PATH, {"analyse"}, 1, no_space},
        {"analyse --json", LUMIRA_CLI_PATH, {"analyse", "--json"}, 1, no_space},
        {"link", LUMIRA_CLI_PATH, {"link", "--base", "https://example.org/", "--u0", "3"}, 1, no_space},
        {"fit", LUMIRA_CLI_PATH, {"fit", points}, 1, no_space},
        {"fit --json", LUMIRA_CLI_PATH, {"fit", "--json", points}, 1, no_space},
        {"--help", LUMIRA_CLI_PATH, {"--help"}, 1, no_space},
        {"no command", LUMIRA_CLI_PATH, {}, 1, no_space},
        {"render --help", LUMIRA_CLI_PATH, {"render", "--help"}, 1, no_space},
        {"lumira-render --help", LUMIRA_RENDER_PATH, {"--help"}, 1, no_space},
        {"lumira --help", LUMIRA_WINDOW_PATH, {"--help"}, 1, no_space},
        {"lumira --version", LUMIRA_WINDOW_PATH, {"--version"}, 1, no_space},
        {"in English", LUMIRA_CLI_PATH, {"--lang", "en", "analyse"}, 1,
         "Standard output was not written completely: an error occurred while writing (no space left on the medium)\n"},
        // Nothing printed: the refusal alone, with its own code.
        {"a refused entry", LUMIRA_CLI_PATH, {"analyse", "--u1", "0"}, 2,
         "--u1: Ihre Eingabe   0   liegt ausserhalb des zulässigen Wertebereiches!\n\n         | u1 | = > 1.0000E-010\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r = run_process(c.program, c.args, "", "/dev/full");
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
    }
}

// "render" looks for lumira-render beside the executable itself, not on PATH or in the
// working directory: a copy of lumira-cli alone in a fresh directory reports it missing.
TEST(Cli, RenderWithoutItsSiblingIsRefused)
{
    char dir[] = "/tmp/lumira-cli-alone-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string copy = std::string(dir) + "/lumira-cli";
    {
        std::ifstream in(LUMIRA_CLI_PATH, std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    ASSERT_EQ(chmod(copy.c_str(), 0755), 0);
    const ProcessRun r = run_process(copy, {"render", "--out", "x.png"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Das Programm lumira-render wurde nicht gefunden: " + std::string(dir) + "/lumira-render\n");
    unlink(copy.c_str());
    rmdir(dir);
}

#ifdef LUMIRA_RENDER_PATH
// With the sibling present, "render" behaves exactly as lumira-render given the same arguments,
// except that the help hint names the program the user typed.
TEST(Cli, RenderPassesItsArgumentsUnchanged)
{
    const std::string cli_hint = "Hilfe: lumira-cli render --help\n", own_hint = "Hilfe: lumira-render --help\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--no-such-option", "a b", "", "--u1", "5/0"},
                                                 std::vector<std::string>{"--u1", "2"}}) {
        std::vector<std::string> with_render = {"render"};
        with_render.insert(with_render.end(), args.begin(), args.end());
        const ProcessRun via_cli = run_cli(with_render);
        const ProcessRun direct = run_process(LUMIRA_RENDER_PATH, args);
        EXPECT_EQ(via_cli.exit_code, direct.exit_code);
        EXPECT_EQ(via_cli.out, direct.out);
        // The refusal itself is the same; only its last line, the hint, differs.
        ASSERT_TRUE(direct.err.ends_with(own_hint)) << direct.err;
        ASSERT_TRUE(via_cli.err.ends_with(cli_hint)) << via_cli.err;
        EXPECT_EQ(via_cli.err.substr(0, via_cli.err.size() - cli_hint.size()),
                  direct.err.substr(0, direct.err.size() - own_hint.size()));
    }
}
#endif

// ---------------------------------------------------------------- scenario files


void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// "scenario" writes what "analyse --scenario" reads: the same analysis as the options give,
// and options after the file override single values.
TEST(CliScenario, WrittenFileGivesTheSameAnalysis)
{
    TempFolder dir;
    const std::string file = dir.file("a.lumira");
    const std::vector<std::string> state = {"--c2", "1/3", "--u1", "-5", "--drive", "cos", "--c0", "1e-4950"};
    std::vector<std::string> write = {"scenario", "--out", file};
    write.insert(write.end(), state.begin(), state.end());
    const ProcessRun w = run_cli(write);
    ASSERT_EQ(w.exit_code, 0) << w.err;
    EXPECT_EQ(w.out + w.err, "");

    std::vector<std::string> direct = {"analyse", "--json"};
    direct.insert(direct.end(), state.begin(), state.end());
    const ProcessRun expected = run_cli(direct);
    const ProcessRun from_file = run_cli({"analyse", "--json", "--scenario", file});
    ASSERT_EQ(from_file.exit_code, 0) << from_file.err;
    EXPECT_EQ(from_file.out, expected.out);

    // The "scenario" key holds the file's object as saving writes it, one level deeper.
    const Json obj = Json::parse(from_file.out, nullptr, false);
    ASSERT_TRUE(obj.is_object()) << from_file.out;
    EXPECT_EQ(obj["scenario"], Json::parse(file_bytes(file)));
    std::string nested = file_bytes(file);
    nested.pop_back();
    for (std::size_t at = 0; (at = nested.find('\n', at)) != std::string::npos; at += 3) nested.insert(at + 1, "  ");
    EXPECT_NE(from_file.out.find("\"scenario\": " + nested + "\n}"), std::string::npos) << from_file.out;

    const ProcessRun overridden = run_cli({"analyse", "--scenario", file, "--c2", "0", "--drive", "sin"});
    const ProcessRun same = run_cli({"analyse", "--c2", "0", "--u1", "-5", "--c0", "1e-4950"});
    ASSERT_EQ(overridden.exit_code, 0) << overridden.err;
    EXPECT_EQ(overridden.out, same.out);
    // A file given after an option sets everything it holds.
    EXPECT_EQ(run_cli({"analyse", "--c2", "0", "--scenario", file}).out, run_cli({"analyse", "--scenario", file}).out);
}

TEST(CliScenario, RefusedFilesAndFaults)
{
    TempFolder dir;
    write_file(dir.file("u1.lumira"), R"({"format": "lumira-scenario", "version": 1, "parameters": {"u1": "0"}})");
    write_file(dir.file("null.lumira"), R"({"format": "lumira-scenario", "version": 1, "parameters": {"c2": "5/0"}})");
    write_file(dir.file("v2.lumira"), R"({"format": "lumira-scenario", "version": 2})");
    write_file(dir.file("ok.lumira"), R"({"format": "lumira-scenario", "version": 1})");
    const std::string head = "--scenario: Die Szenario-Datei   " + dir.path + "/";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    } cases[] = {
        {"refused value", {"analyse", "--scenario", dir.file("u1.lumira")}, 2,
         head + "u1.lumira   wurde nicht geöffnet.\n\nSchlüssel:   parameters.u1\n\n"
                "Ihre Eingabe   0   liegt ausserhalb des zulässigen Wertebereiches!\n\n         | u1 | = > 1.0000E-010\n"},
        {"fraction fault", {"analyse", "--json", "--scenario", dir.file("null.lumira")}, 3,
         head + "null.lumira   wurde nicht geöffnet.\n\nSchlüssel:   parameters.c2\n\nGleitkommadivision durch Null.\n"},
        {"newer version", {"scenario", "--out", dir.file("x.lumira"), "--scenario", dir.file("v2.lumira")}, 2,
         head + "v2.lumira   wurde nicht geöffnet.\n\nSchlüssel:   version\n\nVersion 2 wird nicht unterstützt\n"},
        {"missing file", {"analyse", "--scenario", dir.file("fehlt.lumira")}, 2,
         head + "fehlt.lumira   wurde nicht geöffnet.\n\ndie Datei existiert nicht\n"},
        {"directory", {"analyse", "--scenario", dir.path}, 2,
         "--scenario: Die Szenario-Datei   " + dir.path + "   wurde nicht geöffnet.\n\ndas ist ein Verzeichnis, keine Datei\n"},
        {"option after the file refused", {"analyse", "--scenario", dir.file("ok.lumira"), "--u0", "abc"}, 2,
         "--u0: Ihre Eingabe   abc\nenthält unzulässige Zeichen !\n"},
        {"scenario without --out", {"scenario", "--u0", "1"}, 2, "Die Option --out DATEI.lumira fehlt.\nHilfe: lumira-cli --help\n"},
        {"--scenario without a file", {"analyse", "--scenario"}, 2, "Fehlender Wert für die Option --scenario\nHilfe: lumira-cli --help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // Nothing was written by the refused "scenario" command.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"null.lumira", "ok.lumira", "u1.lumira", "v2.lumira"}));
}

// An existing file is replaced only by a complete new one; a refusal or a failed write leaves
// it as it was and no temporary file behind.
TEST(CliScenario, WritingIsAtomic)
{
    TempFolder dir;
    const std::string file = dir.file("a.lumira");
    write_file(file, "alt");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    EXPECT_EQ(run_cli({"scenario", "--out", file, "--u1", "0"}).exit_code, 2);
    EXPECT_EQ(run_cli({"scenario", "--out", file, "--u1", "1/0"}).exit_code, 3);
    EXPECT_EQ(file_bytes(file), "alt");

    const ProcessRun not_written = run_cli({"scenario", "--out", dir.file("fehlt/b.lumira")});
    EXPECT_EQ(not_written.exit_code, 1);
    EXPECT_EQ(not_written.err, "Die Szenario-Datei   " + dir.file("fehlt/b.lumira") +
                                   "   wurde nicht gespeichert.\n\ndie Datei kann nicht angelegt werden (den Ordner oder die Datei gibt es nicht)\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.lumira"});

    const ProcessRun replaced = run_cli({"scenario", "--out", file, "--u0", "3"});
    ASSERT_EQ(replaced.exit_code, 0) << replaced.err;
    EXPECT_NE(file_bytes(file).find("\"u0\": \"3\""), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // a replaced file keeps its mode
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.lumira"});
}

#ifdef LUMIRA_RENDER_PATH
// render takes the file's state as well: the same picture as the options that made the file.
TEST(CliScenario, RenderDrawsTheFilesState)
{
    TempFolder dir;
    const std::string file = dir.file("a.lumira");
    const std::vector<std::string> state = {"--c3", "-1/7", "--drive", "cos", "--inverted", "--no-current"};
    std::vector<std::string> write = {"scenario", "--out", file};
    write.insert(write.end(), state.begin(), state.end());
    ASSERT_EQ(run_cli(write).exit_code, 0);
    std::vector<std::string> direct = {"render", "--out", dir.file("direct.png")};
    direct.insert(direct.end(), state.begin(), state.end());
    ASSERT_EQ(run_cli(direct).exit_code, 0);
    const ProcessRun from_file = run_cli({"render", "--scenario", file, "--out", dir.file("file.png")});
    ASSERT_EQ(from_file.exit_code, 0) << from_file.err;
    EXPECT_EQ(file_bytes(dir.file("file.png")), file_bytes(dir.file("direct.png")));
}

// Installed, lumira-render is an internal helper in libexec/lumira beside bin/.
TEST(CliScenario, RenderIsFoundInLibexecWhenInstalled)
{
    TempFolder dir;
    ASSERT_EQ(std::system(("mkdir -p '" + dir.file("bin") + "' '" + dir.file("libexec/lumira") + "' && cp '" +
                           LUMIRA_CLI_PATH + "' '" + dir.file("bin") + "/' && cp '" + LUMIRA_RENDER_PATH + "' '" +
                           dir.file("libexec/lumira") + "/'").c_str()), 0);
    const ProcessRun r = run_process(dir.file("bin/lumira-cli"), {"render", "--help"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("lumira-render --out"), std::string::npos);
}
#endif

TEST(Cli, SamplesAreTheCsvOfOnePeriod)
{
    const ProcessRun r = run_cli({"samples", "--u0=1.5", "--drive", "cos", "--n", "5"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    std::istringstream in(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u + 5u);
    EXPECT_EQ(rows[1].substr(0, rows[1].find(',')), "1.5");
    EXPECT_EQ(rows[1].substr(rows[1].rfind(',') + 1), "cos");
    EXPECT_EQ(rows[2], "t/T,u/V,i/A");
    // cos at t = 0: u = Uo + U1 = 6.5 V.
    EXPECT_EQ(rows[3].substr(0, rows[3].rfind(',')), "0,6.5");
    EXPECT_EQ(run_cli({"samples"}).out.size(), run_cli({"samples", "--n=641"}).out.size());

    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string err_start;
    } refused[] = {
        {{"samples", "--n", "1"}, 2, "Unzulässige Anzahl der Werte"},
        {{"samples", "--n=abc"}, 2, "Unzulässige Anzahl der Werte"},
        {{"samples", "--u1=0"}, 2, "--u1: Ihre Eingabe   0"},
        {{"samples", "--json"}, 2, "Unbekannte Option: --json"},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.args.back());
        const ProcessRun f = run_cli(k.args);
        EXPECT_EQ(f.exit_code, k.exit_code);
        EXPECT_EQ(f.out, "");
        EXPECT_EQ(f.err.substr(0, k.err_start.size()), k.err_start);
    }
}

TEST(Cli, EveryOptionTakesTheEqualsForm)
{
    const ProcessRun spaced = run_cli({"analyse", "--u0", "3", "--c2", "1/3", "--drive", "cos", "--json"});
    const ProcessRun joined = run_cli({"analyse", "--u0=3", "--c2=1/3", "--drive=cos", "--json"});
    EXPECT_EQ(spaced.exit_code, 0);
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_EQ(joined.err, "");
}

#ifdef LUMIRA_RENDER_PATH
// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& bytes)
{
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    return {be32(16), be32(20)};
}

TEST(Cli, RenderWritesPngAtAScaleSvgAndPdfAndNothingOnStderr)
{
    char dir[] = "/tmp/lumira-cli-render-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    // Run as a user without a runtime folder would: Qt must not complain about it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string starts;
    } cases[] = {
        {{"render", "--out", d + "/a.png"}, d + "/a.png", "\x89PNG"},
        {{"render", "--out=" + d + "/b.png", "--scale=2"}, d + "/b.png", "\x89PNG"},
        {{"render", "--scale", "1.5", "--out", d + "/c.PNG"}, d + "/c.PNG", "\x89PNG"},
        {{"render", "--out", d + "/d.svg", "--construction"}, d + "/d.svg", "<?xml"},
        {{"render", "--out", d + "/e.pdf"}, d + "/e.pdf", "%PDF"},
        {{"render", "--view", "spectrum", "--out", d + "/f.pdf"}, d + "/f.pdf", "%PDF"},
        {{"render", "--view", "spectrum", "--out", d + "/g.svg"}, d + "/g.svg", "<?xml"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const ProcessRun r = run_cli(k.args);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "");
        const std::string bytes = file_bytes(k.file);
        EXPECT_EQ(bytes.substr(0, k.starts.size()), k.starts);
        unlink(k.file.c_str());
        if (k.starts == "\x89PNG") {
            const auto [w, h] = png_size(bytes);
            const double s = k.file == d + "/b.png" ? 2.0 : k.file == d + "/c.PNG" ? 1.5 : 1.0;
            EXPECT_EQ(w, static_cast<int>(1010 * s + 0.5));
            EXPECT_EQ(h, static_cast<int>(713 * s + 0.5));
        }
    }
    // Another extension is refused with the types named, and nothing is written.
    const ProcessRun jpg = run_cli({"render", "--out", d + "/x.jpg"});
    EXPECT_EQ(jpg.exit_code, 2);
    EXPECT_NE(jpg.err.find(".png, .svg und .pdf"), std::string::npos) << jpg.err;
    EXPECT_NE(access((d + "/x.jpg").c_str(), F_OK), 0);
    const ProcessRun big = run_cli({"render", "--out", d + "/x.png", "--scale", "5"});
    EXPECT_EQ(big.exit_code, 2);
    EXPECT_NE(big.err.find("Unzulässiger Maßstab"), std::string::npos) << big.err;
    if (runtime) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    rmdir(dir);
}
#endif

}  // namespace// ---------------------------------------------------------------- links

// "link" prints the page's link of the state the options give (a scenario file included), the
// whole address with --base; the same refusals as "scenario", and nothing printed then.
TEST(CliLink, PrintsTheStateAsTheLink)
{
    const std::string defaults =
        "#u0=2&u1=5&c0=1E-3&c1=1E-3&c2=8E-5&c3=3,2E-5&c4=1,28E-5&drive=sin&invert=0&mono=0&current=1&characteristic=1\n";
    const ProcessRun plain = run_cli({"link"});
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(plain.out, defaults);
    EXPECT_EQ(run_cli({"link", "--base", "https://example.org/lumira/index.html#old"}).out,
              "https://example.org/lumira/index.html" + defaults);

    TempFolder dir;
    const std::string file = dir.file("s.lumira");
    ASSERT_EQ(run_cli({"scenario", "--out", file, "--u1", "-1/3", "--drive", "cos", "--mono"}).exit_code, 0);
    const ProcessRun from_file = run_cli({"link", "--scenario", file, "--c0=0,5", "--no-current"});
    EXPECT_EQ(from_file.exit_code, 0) << from_file.err;
    EXPECT_EQ(from_file.out.rfind("#u0=2&u1=-0,33333333333333333", 0), 0u) << from_file.out;
    EXPECT_NE(from_file.out.find("&c0=0,5&"), std::string::npos);
    EXPECT_NE(from_file.out.find("&drive=cos&invert=0&mono=1&current=0&characteristic=1\n"), std::string::npos);

    for (const auto& [args, code] : {std::pair{std::vector<std::string>{"link", "--u1", "0"}, 2},
                                     std::pair{std::vector<std::string>{"link", "--c2", "5/0"}, 3},
                                     std::pair{std::vector<std::string>{"link", "--out", "x"}, 2},
                                     std::pair{std::vector<std::string>{"link", "--base"}, 2}}) {
        const ProcessRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, code) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
}

// An output name or a link base that cannot be meant is refused before anything is computed:
// the message names the option and echoes the value, exit 2, nothing written or printed.
TEST(CliRefusals, OutputNamesAndLinkBases)
{
    TempFolder dir;
    const std::string wav_head = "--out: Unbekannter Dateityp (geschrieben wird WAV, möglich ist nur .wav): ";
    const std::string base_head = "--base: Keine absolute Adresse (erlaubt sind http://…, https://… und file:///…): ";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } refused[] = {
        {{"sound", "--out", dir.file("t.mp3")}, wav_head + dir.file("t.mp3") + "\n"},
        {{"sound", "--out=" + dir.file("t.wav.mp3")}, wav_head + dir.file("t.wav.mp3") + "\n"},
        {{"sound", "--out", dir.file("wav")}, wav_head + dir.file("wav") + "\n"},
        {{"sound", "--out", dir.file("a.wav/ton")}, wav_head + dir.file("a.wav/ton") + "\n"},
        {{"link", "--base", "not a url"}, base_head + "not a url\n"},
        {{"link", "--base", "example.org/lumira/"}, base_head + "example.org/lumira/\n"},
        {{"link", "--base", "ftp://example.org/"}, base_head + "ftp://example.org/\n"},
        {{"link", "--base", "https://"}, base_head + "https://\n"},
        {{"link", "--base", "http:///index.html"}, base_head + "http:///index.html\n"},
        {{"link", "--base", "https://example.org/a b.html"}, base_head + "https://example.org/a b.html\n"},
        {{"link", "--base", "file://index.html"}, base_head + "file://index.html\n"},
        {{"link", "--base", ""}, base_head + "\n"},
        {{"link", "--base", "javascript:alert(1)"}, base_head + "javascript:alert(1)\n"},
        // The sheets' links are checked the same way, the PDFs or not.
        {{"sheets", "--count", "2", "--seed", "1", "--csv", dir.file("k.csv"), "--base", "javascript:alert(1)"},
         base_head + "javascript:alert(1)\n"},
        {{"sheets", "--count", "2", "--seed", "1", "--csv", dir.file("k.csv"), "--base", "example.org/lumira/"},
         base_head + "example.org/lumira/\n"},
        {{"sheets", "--count", "2", "--seed", "1", "--out", dir.file("k.pdf"), "--base", "https://example.org/a b.html"},
         base_head + "https://example.org/a b.html\n"},
        {{"sheets", "--count", "2", "--seed", "1", "--csv", dir.file("k.csv"), "--base", ""}, base_head + "\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.back());
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_TRUE(dir.entries().empty());

    // A base that leaves a sheet without its QR code: refused, with its size and the limit.
    const ProcessRun too_long = run_cli({"sheets", "--count", "2", "--seed", "1", "--csv", dir.file("k.csv"), "--out",
                                         dir.file("k.pdf"), "--base", "https://example.org/" + std::string(1100, 'a')});
    EXPECT_EQ(too_long.exit_code, 2);
    EXPECT_TRUE(too_long.err.starts_with("--base: Die Adresse ist zu lang für die QR-Codes: der Link der Variante 1 hat "))
        << too_long.err;
    EXPECT_TRUE(too_long.err.ends_with(" Bytes, ein QR-Code fasst höchstens 1125.\n")) << too_long.err;
    EXPECT_TRUE(dir.entries().empty());

    // The extension in any case; the usual addresses, the scheme in any case.
    const ProcessRun upper = run_cli({"sound", "--out", dir.file("T.WAV")});
    EXPECT_EQ(upper.exit_code, 0) << upper.err;
    EXPECT_EQ(file_bytes(dir.file("T.WAV")).substr(0, 4), "RIFF");
    for (const std::string base : {"https://example.org", "HTTP://localhost:8000/lumira/", "file:///home/a/lumira/index.html"}) {
        const ProcessRun r = run_cli({"link", "--base", base});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out.rfind(base + "#u0=2&", 0), 0u) << r.out;
    }
}

// A file that cannot be written is reported once, by one message that names it, and the cause
// is in the program's own words, in either language.
TEST(CliWriting, AFailureIsReportedOnceInTheProgramsWords)
{
    TempFolder dir;
    write_file(dir.file("datei"), "");
    const std::string missing = dir.file("fehlt/a"), below_file = dir.file("datei/a");
    const struct {
        std::vector<std::string> args;
        std::string path;
        std::string cause;  // empty: the message has no cause of its own
    } cases[] = {
        {{"scenario", "--out", missing + ".lumira"}, missing + ".lumira", "(den Ordner oder die Datei gibt es nicht)"},
        {{"scenario", "--out", below_file + ".lumira"}, below_file + ".lumira", "(ein Teil des Pfades ist kein Ordner)"},
        {{"sound", "--out", missing + ".wav"}, missing + ".wav", "(den Ordner oder die Datei gibt es nicht)"},
        {{"sheets", "--count", "2", "--seed", "1", "--csv", missing + ".csv"}, missing + ".csv",
         "(den Ordner oder die Datei gibt es nicht)"},
#ifdef LUMIRA_RENDER_PATH
        {{"render", "--out", missing + ".png"}, missing + ".png", "Meldung des Systems: den Ordner oder die Datei gibt es nicht"},
        {{"render", "--view", "spectrum", "--out", missing + ".svg"}, missing + ".svg",
         "Meldung des Systems: den Ordner oder die Datei gibt es nicht"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, 1);
        ASSERT_NE(r.err.find(c.path), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(c.path), r.err.rfind(c.path)) << r.err;
        EXPECT_EQ(r.err.find("nicht geschrieben"), r.err.rfind("nicht geschrieben")) << r.err;
        EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("No such file"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Not a directory"), std::string::npos) << r.err;
    }
    const ProcessRun english = run_cli({"--lang", "en", "scenario", "--out", missing + ".lumira"});
    EXPECT_EQ(english.exit_code, 1);
    EXPECT_NE(english.err.find("the file cannot be created (no such folder or file)"), std::string::npos) << english.err;
}

// A file the user made read-only (mode 444) is refused by every command that writes, directly
// and through a link to it, and stays as it was; a link to a file that may be written is kept,
// its target written.
TEST(CliWriting, AWriteProtectedFileIsRefusedAndALinksTargetIsWritten)
{
    TempFolder dir;
    const struct {
        std::vector<std::string> args;  // the file's name follows
        std::string name;
    } cases[] = {
        {{"scenario", "--out"}, "a.lumira"},
        {{"sound", "--out"}, "a.wav"},
        {{"sheets", "--count", "2", "--seed", "1", "--csv"}, "a.csv"},
#ifdef LUMIRA_RENDER_PATH
        {{"render", "--out"}, "a.png"},
        {{"render", "--view", "spectrum", "--out"}, "a.pdf"},
#endif
    };
    for (const auto& c : cases) {
        for (const bool through_link : {false, true}) {
            SCOPED_TRACE(c.name + (through_link ? " through a link" : ""));
            const std::string target = dir.file(c.name), link = dir.file("link-" + c.name);
            write_file(target, "alt");
            ASSERT_EQ(chmod(target.c_str(), 0444), 0);
            if (through_link) std::filesystem::create_symlink(c.name, link);
            std::vector<std::string> args = c.args;
            args.push_back(through_link ? link : target);
            const ProcessRun refused = run_cli(args);
            EXPECT_EQ(refused.exit_code, 1);
            EXPECT_NE(refused.err.find(through_link ? link : target), std::string::npos) << refused.err;
            EXPECT_NE(refused.err.find("schreibgeschützt"), std::string::npos) << refused.err;
            EXPECT_EQ(file_bytes(target), "alt");

            ASSERT_EQ(chmod(target.c_str(), 0644), 0);
            const ProcessRun written = run_cli(args);
            EXPECT_EQ(written.exit_code, 0) << written.err;
            EXPECT_NE(file_bytes(target), "alt");
            EXPECT_EQ(std::filesystem::is_symlink(link), through_link);
            std::filesystem::remove(target);
            std::filesystem::remove(link);
        }
    }
    EXPECT_TRUE(dir.entries().empty());
}

#ifdef LUMIRA_RENDER_PATH
// The sheets on a disk that fills up at the third file: no file is new, the old ones stay, and
// the message says so, naming the file that did not fit and why.
TEST(CliWriting, SheetsOnAFullDiskWriteNoneOfTheFiles)
{
    const lumira::test::MountedFolder disk("size=64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    for (const char* name : {"k.pdf", "k.csv", "k.xml"}) write_file(disk.file(name), std::string("alt ") + name);
    const ProcessRun r = run_cli({"sheets", "--count", "3", "--seed", "1", "--csv", disk.file("k.csv"), "--moodle",
                                  disk.file("k.xml"), "--out", disk.file("k.pdf")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "Keine Datei wurde geschrieben, die vorhandenen sind unverändert. Die Datei " + disk.file("k.pdf") +
                         " wurde nicht geschrieben: beim Schreiben ist ein Fehler aufgetreten (auf dem Datenträger ist "
                         "kein Platz mehr)\n");
    for (const char* name : {"k.pdf", "k.csv", "k.xml"}) EXPECT_EQ(file_bytes(disk.file(name)), std::string("alt ") + name);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(disk.file(""))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"k.csv", "k.pdf", "k.xml"}));
}

// Onto a read-only medium the spectrum's export says what the main picture's says: the file,
// the reason, the system's cause; and nothing from Qt.
TEST(CliWriting, EveryExportOntoAReadOnlyMediumNamesTheReason)
{
    const lumira::test::MountedFolder medium("ro");
    if (!medium.mounted()) GTEST_SKIP() << medium.why_not();
    for (const char* view : {"main", "spectrum"}) {
        for (const char* name : {"a.png", "a.svg", "a.pdf"}) {
            SCOPED_TRACE(std::string(view) + " " + name);
            const ProcessRun r = run_cli({"render", "--view", view, "--out", medium.file(name)});
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_EQ(r.err, "Die Datei „" + medium.file(name) +
                                 "“ konnte nicht gespeichert werden:\nDie Datei lässt sich nicht anlegen (gibt es den "
                                 "Ordner, darf hineingeschrieben werden?).\nMeldung des Systems: der Datenträger ist "
                                 "schreibgeschützt\n");
        }
    }
}
#endif



namespace lumira {
namespace {

// The numbers of an output, in order: what must not change with the language.
std::vector<std::string> numbers_of(const std::string& text)
{
    static const std::regex number("-?[0-9]+\\.[0-9]+(E[+-][0-9]+)?%?");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

TEST(CliLanguage, EnglishPanelsCarryTheSameNumbers)
{
    const ProcessRun german = run_cli({"analyse", "--c2", "1/3"});
    const ProcessRun english = run_cli({"--lang", "en", "analyse", "--c2", "1/3"});
    ASSERT_EQ(english.exit_code, 0) << english.err;
    EXPECT_EQ(numbers_of(english.out), numbers_of(german.out));
    EXPECT_GT(numbers_of(german.out).size(), 20u);
    for (const char* text : {"Key values of", "RMS value", "DC component", "Apparent power", "Active power",
                             "S  =  ", "P  =  ", "Q  =  "})
        EXPECT_NE(english.out.find(text), std::string::npos) << text;
    EXPECT_EQ(english.out.find("Effektivwert"), std::string::npos);
    // After the command, and as --lang=: the same.
    EXPECT_EQ(run_cli({"analyse", "--c2", "1/3", "--lang=en"}).out, english.out);
    // The JSON's keys and numbers do not depend on the language.
    EXPECT_EQ(run_cli({"--lang", "en", "analyse", "--json"}).out, run_cli({"analyse", "--json"}).out);
}

// Where the values of a labelled block start: after each row's label and the blanks that follow
// it (a value that is undefined or at least 10 % starts with no blank of its own), in characters.
std::vector<std::size_t> value_columns(const std::string& out, const std::vector<std::string>& labels)
{
    std::vector<std::size_t> columns;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        for (const std::string& label : labels)
            if (line.rfind(label, 0) == 0) {
                const std::size_t value = line.find_first_not_of(' ', label.size());
                columns.push_back(static_cast<std::size_t>(std::count_if(line.begin(), line.begin() + static_cast<long>(value),
                                                                          [](char c) { return (c & 0xC0) != 0x80; })));
            }
    return columns;
}

// The values and powers stand in one column in every language: German's at 16 and 22
// characters, another language's further right where its labels are longer.
TEST(CliLanguage, ValuesStandInOneColumn)
{
    struct Case {
        const char* language;
        std::vector<std::string> values, powers;
        std::size_t values_column, powers_column;
    };
    const Case cases[] = {
        {"de", {"Effektivwert :", "Gleichanteil :", "Klirrfaktor : "}, {"Scheinleistung", "Wirkleistung", "Gesamtblindleistung"}, 16, 22},
        {"en", {"RMS value :", "DC component :", "Distortion factor : "}, {"Apparent power", "Active power", "Total reactive power"}, 22, 22},
    };
    for (const Case& c : cases)
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--lang", c.language, "analyse"},
                                                     {"--lang", c.language, "analyse", "--c1", "0", "--c2", "0", "--c3", "0", "--c4", "0"}}) {
            const ProcessRun r = run_cli(args);
            ASSERT_EQ(r.exit_code, 0) << r.err;
            EXPECT_EQ(value_columns(r.out, c.values), std::vector<std::size_t>(3, c.values_column)) << r.out;
            EXPECT_EQ(value_columns(r.out, c.powers), std::vector<std::size_t>(3, c.powers_column)) << r.out;
        }
}

TEST(CliLanguage, SystemLanguageAndUnknownCodes)
{
    const char* saved = std::getenv("LANGUAGE");
    const std::string kept = saved ? saved : "";
    setenv("LANGUAGE", "en_GB:de", 1);
    const ProcessRun from_system = run_cli({"analyse"});
    const ProcessRun overridden = run_cli({"--lang", "de", "analyse"});
    const ProcessRun refused = run_cli({"--lang", "fr", "analyse"});
    saved ? setenv("LANGUAGE", kept.c_str(), 1) : unsetenv("LANGUAGE");
    EXPECT_NE(from_system.out.find("RMS value"), std::string::npos);
    EXPECT_NE(overridden.out.find("Effektivwert"), std::string::npos);
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Invalid language (known are de, en"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("): fr"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace lumira
