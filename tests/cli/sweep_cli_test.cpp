// lumira-cli sweep run as a process: each point's numbers are those lumira-cli analyse prints
// for the point's state, its outputs, refusals and files.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_run.h"

namespace {

using lumira::test::file_bytes;
using lumira::test::ProcessRun;
using lumira::test::run_process;
using lumira::test::TempFolder;

ProcessRun run_cli(const std::vector<std::string>& args) { return run_process(LUMIRA_CLI_PATH, args); }

// Splits on the bare separator with no regard for quotes. An empty line gives no fields at all.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) fields.push_back(field);
    // getline reports no field after a final separator, so "5,," would come out as two fields
    // instead of three. A row that ends in a gap needs this last empty field to match the
    // heading's size.
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

// The numbers of analyse's panels by the sweep's result ids ("nicht definiert" for the
// Klirrfaktor without an AC part).
std::map<std::string, std::string> analysed(const std::vector<std::string>& state)
{
    // Runs analyse and picks the results out of its German text line by line, so the patterns
    // below depend on the labels, spacing and units of that output.
    std::vector<std::string> args = {"analyse"};
    args.insert(args.end(), state.begin(), state.end());
    const ProcessRun r = run_cli(args);
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // a map cannot do.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::map<std::string, std::string> values;
    std::smatch m;
    int table = 0;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, std::regex("^Effektivwert :\\s+(\\S+) A"))) values["i_eff"] = m[1];
        // The lazy group leaves a closing percent sign outside the value, while "nicht definiert"
        // is taken whole with its space.
        if (std::regex_search(line, m, std::regex("^Klirrfaktor :\\s+(.+?)%?$"))) values["dist_factor"] = m[1];
        if (std::regex_search(line, m, std::regex("S  =  (\\S+) VA"))) values["s"] = m[1];
        if (std::regex_search(line, m, std::regex("P  =  (\\S+) W"))) values["p"] = m[1];
        if (std::regex_search(line, m, std::regex("Q  =  (\\S+) var"))) values["q"] = m[1];
        // The pattern must match the whole line: an order from 0 to 4, one value and perhaps a
        // second. A line with any further text is passed over.
        if (std::regex_match(line, m, std::regex("^ ?([0-4])\\s+(\\S+)(?:\\s+(\\S+))?$"))) {
            const std::string n = m[1];
            // An order of 0 marks the start of a new table. The first holds the coefficients a and
            // b, what follows the amplitudes and phases: a row of order 2 fills a2 and b2 in the
            // first, amp2 and phi2 after it.
            if (n == "0") ++table;
            values[(table == 1 ? "a" : "amp") + n] = m[2];
            if (m[3].matched) values[(table == 1 ? "b" : "phi") + n] = m[3];
        }
    }
    return values;
}

// The test reads args by position: the swept id is at index 1, the options --over, --from, --to
// and --n with their values take the first eight places, and whatever comes after is the state. A
// new case must keep this order.
struct SweepCase {
    const char* name;
    std::vector<std::string> args;  // over, range, state
};

// Each sweep's CSV row by row against analyse of the row's state: the Klirrfaktor, the
// amplitudes, phases, coefficients, RMS value and powers as printed, a gap where analyse
// refuses the state or prints no Klirrfaktor.
TEST(CliSweep, EveryPointIsWhatAnalysePrintsForItsState)
{
    // An id added here also needs a key of the same name filled by analysed(), or its column is
    // compared with an empty text.
    const std::string results = "dist_factor,amp1,amp2,amp3,amp4,phi1,phi3,a0,b3,i_eff,s,p,q";
    // The C1 case has its middle point at 0, where with C2 to C4 at 0 only a constant current is
    // left. The tie follows from the cube of the cosine, which gives three quarters of its
    // amplitude to the fundamental: 1e-3·5 + 0.75·1e-4·125 = 0.014375 A, and P = 5·0.014375/2 =
    // 0.0359375 W.
    const SweepCase cases[] = {
        {"Uo over its default range", {"--over", "u0", "--from", "-10", "--to", "10", "--n", "9"}},
        {"U1 from 0, cosine", {"--over", "u1", "--from", "0", "--to", "7.5", "--n", "4", "--drive", "cos"}},
        {"C3 from a fraction", {"--over", "c3", "--from", "-1/3", "--to", "1e-4", "--n", "4"}},
        {"C1 through a state without AC part", {"--over", "c1", "--from", "-0.001", "--to", "0.001", "--n", "3", "--c2", "0",
                                                "--c3", "0", "--c4", "0"}},
        // At U1 = 5 the exact P is the tie 0.0359375: rounded half away from zero.
        {"U1 through an exact tie", {"--over", "u1", "--from", "4", "--to", "6", "--n", "3", "--u0", "0", "--c0", "0", "--c1", "1e-3",
                                     "--c2", "0", "--c3", "1e-4", "--c4", "0", "--drive", "cos"}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"sweep", "--csv", "-", "--results", results};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessRun r = run_cli(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::istringstream in(r.out);
        std::string line;
        // The column heading is the third line of the CSV; the two lines before it are skipped
        // unchecked.
        for (int k = 0; k < 2; ++k) std::getline(in, line);
        std::getline(in, line);
        const std::vector<std::string> heading = split(line, ',');
        const std::string over = c.args[1];
        // The state options of the case, the swept one last (so it wins), and each row's parameter.
        std::vector<std::string> state(c.args.begin() + 8, c.args.end());
        while (std::getline(in, line)) {
            const std::vector<std::string> row = split(line, ',');
            // Stops the test here because the loops below index heading by the row's columns.
            ASSERT_EQ(row.size(), heading.size()) << line;
            std::vector<std::string> point = state;
            point.push_back("--" + over);
            // The parameter goes back in exactly as the CSV prints it, so analyse works on the
            // value the row claims to show.
            point.push_back(row[0]);
            SCOPED_TRACE(row[0]);
            std::vector<std::string> analyse = {"analyse"};
            analyse.insert(analyse.end(), point.begin(), point.end());
            // The exit code is tested before analysed() is called, since that function records a
            // failure for a refused state. An accepted state is therefore run twice.
            if (run_cli(analyse).exit_code != 0) {  // a state the field refuses: a gap in every result
                for (std::size_t j = 1; j < row.size(); ++j) EXPECT_EQ(row[j], "");
                continue;
            }
            std::map<std::string, std::string> expected = analysed(point);
            for (std::size_t j = 1; j < row.size(); ++j) {
                // Cuts the unit off a heading of the form id/unit; without a slash, find gives
                // npos and the whole text is the id.
                const std::string id = heading[j].substr(0, heading[j].find('/'));
                // A missing id reads as an empty string through operator[], so it is expected as a
                // gap just like an undefined Klirrfaktor.
                const std::string want = expected[id] == "nicht definiert" ? "" : expected[id];
                EXPECT_EQ(row[j], want) << id;
            }
        }
    }
}

TEST(CliSweep, ExtremesInWordsJsonAndPicture)
{
    // The range starts at U1 = 0, but the smallest value is reported at 1 V: without an AC part
    // there is no Klirrfaktor, and that point does not count as an extreme.
    const ProcessRun words = run_cli({"sweep", "--over", "u1", "--from", "0", "--to", "10", "--n", "11", "--results", "dist_factor"});
    ASSERT_EQ(words.exit_code, 0) << words.err;
    EXPECT_EQ(words.out, "Klirrfaktor: kleinster Wert 13.33 % bei U1 = 1 V, größter Wert 63.46 % bei U1 = 10 V.\n");
    const ProcessRun english = run_cli({"--lang", "en", "sweep", "--over", "u1", "--from", "0", "--to", "10", "--n", "11", "--results",
                                        "dist_factor"});
    EXPECT_EQ(english.out, "Distortion factor: smallest value 13.33 % at U1 = 1 V, largest value 63.46 % at U1 = 10 V.\n");

    // The suffix :log after a result id selects the logarithmic scale, which turns the unit of the
    // amplitude into dB.
    const ProcessRun json = run_cli({"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "2", "--json", "--results", "amp2:log"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    EXPECT_NE(json.out.find("\"scale\": \"log\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"unit\": \"dB\""), std::string::npos) << json.out;

    TempFolder folder;
    const std::string svg = folder.path + "/sweep.svg";
    // No --results is given, so the axis label checked below also shows that the Klirrfaktor is
    // drawn by default.
    const ProcessRun picture = run_cli({"sweep", "--over", "u0", "--from", "-10", "--to", "10", "--n", "101", "--out", svg});
    ASSERT_EQ(picture.exit_code, 0) << picture.err;
    const std::string document = file_bytes(svg);
    EXPECT_NE(document.find("<svg"), std::string::npos);
    EXPECT_NE(document.find("Klirrfaktor / %"), std::string::npos);
    // PNG and PDF are drawn by lumira-render, beside lumira-cli.
    for (const char* name : {"sweep.png", "sweep.pdf"}) {
        const std::string path = folder.path + "/" + name;
        const ProcessRun drawn = run_cli({"sweep", "--over", "u0", "--from", "-10", "--to", "10", "--n", "101", "--out", path});
        ASSERT_EQ(drawn.exit_code, 0) << name << drawn.err;
        EXPECT_EQ(drawn.err, "");
        const std::string bytes = file_bytes(path);
        // Compares only the signature each format starts with. The hex escape ends before the P,
        // which is not a hex digit.
        EXPECT_EQ(bytes.substr(0, 4), std::string(name).ends_with("png") ? "\x89PNG" : "%PDF") << name;
    }
}

TEST(CliSweep, RefusalsNameTheirOption)
{
    // Each message is a fragment searched for anywhere in standard error. Refused options exit
    // with 2, a failed write with 1. One point is refused here while the JSON test above sweeps
    // two. On Linux /dev/full can be opened but reports a full device on writing, so the last case
    // reaches the write itself.
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        const char* message;
    } cases[] = {
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1"}, 2, "--over, --from, --to und --n"},
        {{"sweep", "--over", "u5", "--from", "0", "--to", "1", "--n", "3"}, 2, "--over: Unbekannter Parameter"},
        {{"sweep", "--over", "u0", "--from", "x", "--to", "1", "--n", "3"}, 2, "--from: "},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "3e10", "--n", "3"}, 2, "--to: "},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "1"}, 2, "--n: Die Zahl der Punkte"},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "3x"}, 2, "--n: "},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "3", "--results", "amp9"}, 2, "--results: Unbekanntes Ergebnis"},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "3", "--out", "a.gif"}, 2, "--out: Unbekannter Dateityp"},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "3", "--c4", "1e11"}, 2, "--c4: "},
        {{"sweep", "--over", "u0", "--from", "0", "--to", "1", "--n", "3", "--csv", "/dev/full"}, 1, "/dev/full wurde nicht geschrieben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessRun r = run_cli(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Standard output stays empty in every case, so a caller reading it through a pipe gets no
        // partial result.
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
