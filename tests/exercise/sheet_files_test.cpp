// One run of the sheets as lumira-cli and the window's dialog make it: its refusals, the files
// in their order, the one progress over both PDFs and a stop that makes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "exercise/sheet_files.h"
#include "language/texts.h"

namespace {

using namespace lumira;
using namespace lumira::exercise;

// Stand-ins for the Qt side's PDF makers: one byte a page, each page reported.
PdfMakers counting_makers(int& sheets_calls, int& solutions_calls)
{
    auto pages = [](std::size_t n, const Progress& progress, char mark) -> std::optional<std::string> {
        std::string bytes;
        for (std::size_t k = 0; k < n; ++k) {
            bytes += mark;
            if (progress && !progress(static_cast<int>(k) + 1, static_cast<int>(n))) return std::nullopt;
        }
        return bytes;
    };
    return {[pages, &sheets_calls](const std::vector<Variant>& v, const std::vector<Question>&,
                                   const std::optional<std::string>&, const Progress& p) {
                ++sheets_calls;
                return pages(v.size(), p, 'E');
            },
            [pages, &solutions_calls](const std::vector<Variant>& v, const std::vector<Question>&, const Progress& p) {
                ++solutions_calls;
                return pages(v.size(), p, 'L');
            },
            {}};
}

TEST(SheetFiles, Refusals)
{
    struct Case {
        const char* what;
        void (*change)(SheetRequest&);
        std::string_view starts;
        std::optional<Field> field;
    };
    const Case cases[] = {
        {"reversed range", [](SheetRequest& r) { r.ranges = {{Field::u0, "1"}, {Field::c3, "2e-5..1e-5"}}; },
         "", Field::c3},
        {"refused number", [](SheetRequest& r) { r.ranges = {{Field::u1, "x"}}; }, "", Field::u1},
        {"count", [](SheetRequest& r) { r.count = 0; }, texts::exercise_bad_count, std::nullopt},
        {"digits", [](SheetRequest& r) { r.digits = 7; }, texts::exercise_bad_digits, std::nullopt},
        {"band", [](SheetRequest& r) { r.band_from_percent = 50, r.band_to_percent = 10; }, texts::exercise_bad_band,
         std::nullopt},
        {"no variant in the band", [](SheetRequest& r) { r.spread_percent = 0, r.band_to_percent = 2; }, "", std::nullopt},
        {"PDF without a maker", [](SheetRequest& r) { r.solutions_path = "s.pdf"; }, texts::cli_sheets_not_yet,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetRequest r;
        r.count = 3;
        r.csv_path = "x.csv";
        c.change(r);
        const SheetRun run = make_sheet_files(r, nullptr);
        const SheetRefusal* refusal = std::get_if<SheetRefusal>(&run);
        ASSERT_NE(refusal, nullptr);
        EXPECT_TRUE(refusal->message.starts_with(c.starts)) << refusal->message;
        EXPECT_FALSE(refusal->message.empty());
        EXPECT_EQ(refusal->field, c.field);
        // A range's refusal is the range's own message.
        if (c.field) {
            for (const auto& [field, text] : r.ranges) {
                if (field == *c.field) {
                    EXPECT_EQ(refusal->message, std::get<Refusal>(parse_range(field, text)).message);
                }
            }
        }
    }
}

// The link base is checked as lumira-cli link checks it, and with the exercise sheets the
// longest link their QR code holds is the limit: a base one byte longer is refused.
TEST(SheetFiles, LinkBasesThatMakeNoLinkOnTheSheetsAreRefused)
{
    int sheets_calls = 0, solutions_calls = 0;
    const PdfMakers makers = counting_makers(sheets_calls, solutions_calls);
    const auto run_with = [&](const std::string& base, bool sheets) {
        SheetRequest r;
        r.count = 1;
        r.link_base = base;
        r.csv_path = "x.csv";
        if (sheets) r.sheets_path = "x.pdf";
        return make_sheet_files(r, &makers);
    };
    for (const std::string base : {"javascript:alert(1)", "", "example.org/", "https://example.org/a b", "https:///x"}) {
        SCOPED_TRACE(base);
        const SheetRun run = run_with(base, true);
        const SheetRefusal* refusal = std::get_if<SheetRefusal>(&run);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->message, std::string(texts::cli_link_bad_base) + base);
        EXPECT_TRUE(refusal->link_base);
    }

    // The variant's link is the base and its fragment: a base that makes it 1126 bytes is refused,
    // one byte shorter is taken.
    const std::string head = "https://example.org/";
    const SheetRun long_run = run_with(head + std::string(2000, 'a'), true);
    const SheetRefusal* too_long = std::get_if<SheetRefusal>(&long_run);
    ASSERT_NE(too_long, nullptr);
    const std::string prefix = "Die Adresse ist zu lang für die QR-Codes: der Link der Variante 1 hat ";
    ASSERT_TRUE(too_long->message.starts_with(prefix)) << too_long->message;
    const std::size_t fragment = std::stoul(too_long->message.substr(prefix.size())) - head.size() - 2000;
    const std::string longest = head + std::string(sheet_link_max_bytes - fragment - head.size(), 'a');
    EXPECT_TRUE(std::holds_alternative<std::vector<SheetFile>>(run_with(longest, true)));
    const SheetRun refused = run_with(longest + "a", true);
    ASSERT_TRUE(std::holds_alternative<SheetRefusal>(refused));
    EXPECT_EQ(std::get<SheetRefusal>(refused).message,
              prefix + std::to_string(sheet_link_max_bytes + 1) + " Bytes, ein QR-Code fasst höchstens 1125.");
    EXPECT_TRUE(std::get<SheetRefusal>(refused).link_base);
    // Without the sheets there is no QR code: the CSV's column takes any length.
    EXPECT_TRUE(std::holds_alternative<std::vector<SheetFile>>(run_with(longest + "a", false)));
}

TEST(SheetFiles, TheFilesInOrderAndOneProgressOverBothPdfs)
{
    int sheets_calls = 0, solutions_calls = 0;
    const PdfMakers makers = counting_makers(sheets_calls, solutions_calls);
    SheetRequest r;
    r.count = 3;
    r.seed = 9;
    r.solutions_path = "l.pdf";
    r.sheets_path = "e.pdf";
    r.moodle_path = "q.xml";
    r.csv_path = "t.csv";
    std::vector<std::pair<int, int>> told;
    const SheetRun run = make_sheet_files(r, &makers, [&](int done, int total) {
        told.emplace_back(done, total);
        return true;
    });
    const auto* files = std::get_if<std::vector<SheetFile>>(&run);
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->size(), 4u);
    EXPECT_EQ((*files)[0].path, "t.csv");
    EXPECT_EQ((*files)[1].path, "q.xml");
    EXPECT_EQ((*files)[2].path, "e.pdf");
    EXPECT_EQ((*files)[2].bytes, "EEE");
    EXPECT_EQ((*files)[3].path, "l.pdf");
    EXPECT_EQ((*files)[3].bytes, "LLL");
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));

    // A stop on the first page of the solutions: nothing at all, and no further page drawn.
    told.clear();
    const SheetRun stopped = make_sheet_files(r, &makers, [&](int done, int total) {
        told.emplace_back(done, total);
        return done < 4;
    });
    EXPECT_TRUE(std::holds_alternative<SheetsStopped>(stopped));
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(sheets_calls, 2);
    EXPECT_EQ(solutions_calls, 2);
}

// Without a progress (lumira-cli) the pictures and both PDFs are drawn at once, each on a
// thread of its own, and the files are those made one after another.
TEST(SheetFiles, WithoutAProgressThePicturesAndPdfsAreDrawnAtOnce)
{
    std::mutex guard;
    std::set<std::thread::id> drawn_on;
    const auto on_this_thread = [&] {
        const std::lock_guard<std::mutex> lock(guard);
        drawn_on.insert(std::this_thread::get_id());
    };
    const PdfMakers makers{[&](const std::vector<Variant>& v, const std::vector<Question>&, const std::optional<std::string>&,
                               const Progress&) -> std::optional<std::string> {
                               on_this_thread();
                               return std::string(v.size(), 'E');
                           },
                           [&](const std::vector<Variant>& v, const std::vector<Question>&,
                               const Progress&) -> std::optional<std::string> {
                               on_this_thread();
                               return std::string(v.size(), 'L');
                           },
                           [&](const Variant& v) {
                               on_this_thread();
                               return "P" + std::to_string(v.k);
                           }};
    SheetRequest r;
    r.count = 3;
    r.seed = 9;
    r.sheets_path = "e.pdf";
    r.solutions_path = "l.pdf";
    r.moodle_path = "q.xml";
    r.csv_path = "t.csv";
    const SheetRun in_turn = make_sheet_files(r, &makers, [](int, int) { return true; });
    ASSERT_EQ(drawn_on, std::set<std::thread::id>{std::this_thread::get_id()});
    drawn_on.clear();
    const SheetRun at_once = make_sheet_files(r, &makers);
    const auto* files = std::get_if<std::vector<SheetFile>>(&at_once);
    const auto* expected = std::get_if<std::vector<SheetFile>>(&in_turn);
    ASSERT_TRUE(files && expected);
    ASSERT_EQ(files->size(), expected->size());
    for (std::size_t k = 0; k < files->size(); ++k) {
        EXPECT_EQ((*files)[k].path, (*expected)[k].path);
        EXPECT_EQ((*files)[k].bytes, (*expected)[k].bytes);
    }
    EXPECT_NE((*files)[1].bytes.find(base64("P3")), std::string::npos);  // the pictures reach the quiz
    EXPECT_EQ(drawn_on.size(), 3u);
    EXPECT_EQ(drawn_on.count(std::this_thread::get_id()), 0u);
}

// All or none: a file that cannot be written leaves the ones before it as they were.
TEST(SheetFiles, AFileNotWrittenIsNamedAndNoneIsWritten)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sheet_files_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "a.csv").string(), bad = (dir / "missing" / "b.xml").string();
    EXPECT_EQ(write_sheet_files({{good, "1"}}), std::nullopt);
    const std::optional<std::string> failed = write_sheet_files({{good, "2"}, {bad, "3"}, {(dir / "c.csv").string(), "4"}});
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, "Keine Datei wurde geschrieben, die vorhandenen sind unverändert. Die Datei " + bad +
                           " wurde nicht geschrieben: die Datei kann nicht angelegt werden (den Ordner oder die Datei "
                           "gibt es nicht)");
    std::ifstream in(good);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1");
    EXPECT_FALSE(std::filesystem::exists(dir / "c.csv"));
    std::filesystem::remove_all(dir);
}

}  // namespace
