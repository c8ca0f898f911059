// The sheets' SCORM package: the learner's variant, the zip written and read back, the launch
// page that carries the settings, the manifest, and a run that makes the package or refuses it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <variant>

#include <unistd.h>

#include "exercise/learner_variant.h"
#include "exercise/scorm_package.h"
#include "exercise/sheet_files.h"
#include "language/texts.h"
#include "model/number_format.h"

namespace {

using namespace lumira;
using namespace lumira::exercise;

namespace fs = std::filesystem;

// Packages handed out keep their learners' variants: these must never change.
TEST(LearnerVariant, IsFixedForGoodAndSpreadsOverTheVariants)
{
    // The empty id is a valid input with a fixed variant of its own, while a class of one or of
    // zero variants gives variant 1 whatever the id.
    EXPECT_EQ(learner_variant("", 30), 4);
    EXPECT_EQ(learner_variant("student-0001", 30), 22);
    EXPECT_EQ(learner_variant("student-0002", 30), 23);
    EXPECT_EQ(learner_variant("anything", 1), 1);
    EXPECT_EQ(learner_variant("anything", 0), 1);

    // Ids that differ in their last character only (a platform's numbering) fill every variant
    // of a class about evenly.
    std::map<int, int> hits;
    // 3000 ids over 30 variants average 100 hits each. The map holds just the variants that were
    // hit, so its size of 30 shows that none was left out, and the bounds below allow 61 to 139
    // hits.
    for (int n = 0; n < 3000; ++n) hits[learner_variant("2027" + std::to_string(n), 30)]++;
    ASSERT_EQ(hits.size(), 30u);
    for (const auto& [k, count] : hits) {
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 30);
        EXPECT_GT(count, 60) << k;
        EXPECT_LT(count, 140) << k;
    }
}

// A scratch folder that lives as long as the object. The process id keeps test processes running
// side by side apart, but two objects in one process would share the path, and the first one
// destroyed would delete the other's files.
struct ScormTempFolder {
    fs::path path = fs::temp_directory_path() / ("lumira-scorm-" + std::to_string(::getpid()));
    ScormTempFolder() { fs::create_directories(path); }
    ~ScormTempFolder() { fs::remove_all(path); }
    std::string file(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the returned path can be read at once. A name with subfolders needs them created
        // beforehand: a failed open is not reported here.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

// The entries cover a nested path, a long repetitive file and an empty one. The `</head>` in
// index.html is needed as well, since scorm_launch_page puts the settings in front of it.
const std::vector<ZipEntry> fake_page = {
    {"index.html", "<!DOCTYPE html>\n<html><head><title>x</title></head><body></body></html>\n"},
    {"lumira.js", std::string(5000, 'j')},
    {"icons/icon.svg", "<svg/>"},
    {"empty.txt", ""},
};

TEST(ScormPackage, ZipsReadBackAsWrittenAndTheSameFilesGiveTheSameBytes)
{
    ScormTempFolder tmp;
    const std::string bytes = zip_bytes(fake_page);
    // Nothing that varies between two calls may enter the archive.
    EXPECT_EQ(bytes, zip_bytes(fake_page));
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    const auto read = read_zip_file(tmp.file("page.zip", bytes));
    ASSERT_TRUE(std::holds_alternative<std::vector<ZipEntry>>(read));
    const auto& entries = std::get<std::vector<ZipEntry>>(read);
    ASSERT_EQ(entries.size(), fake_page.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].name, fake_page[k].name);
        EXPECT_EQ(entries[k].bytes, fake_page[k].bytes);
    }
    // Not a zip, one cut short (its directory gone), none at all: the path comes back as the reason.
    for (const std::string& path : {tmp.file("text.zip", "no zip"), tmp.file("cut.zip", bytes.substr(0, bytes.size() - 30)),
                                    (tmp.path / "missing.zip").string()}) {
        // A zip's end record takes 22 bytes when it has no comment, so the 30 bytes cut from
        // cut.zip reach past it into the directory.
        const auto refused = read_zip_file(path);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << path;
        EXPECT_EQ(std::get<std::string>(refused), path);
    }
    // A name that would leave the folder it is unpacked into.
    const auto escaping = read_zip_file(tmp.file("escaping.zip", zip_bytes({{"../evil.html", "x"}})));
    EXPECT_TRUE(std::holds_alternative<std::string>(escaping));
}

TEST(ScormPackage, TheLaunchPageCarriesTheSettingsWhereNoScriptEnds)
{
    // The settings contain `</script>`, which would end the element early in an HTML parser if it
    // were copied unchanged.
    const std::string json = R"({"base":"</script><script>alert(1)</script>"})";
    const std::optional<std::string> page = scorm_launch_page("<html><head><title>t</title></head><body></body></html>", json);
    ASSERT_TRUE(page);
    const std::string open = R"(<script type="application/json" id="lumira-scorm">)";
    const std::size_t at = page->find(open);
    ASSERT_NE(at, std::string::npos);
    // The first `</` after the opening tag has to be the element's own end. With unescaped
    // settings the search would stop inside the base string, and the comparison of 17 characters
    // (9 for the end tag, 1 for the newline, 7 for `</head>`) would fail.
    const std::size_t end = page->find("</", at + open.size());
    EXPECT_EQ(page->substr(end, 17), "</script>\n</head>");
    const std::string inside = page->substr(at + open.size(), end - at - open.size());
    // The escaping has to stay within JSON: parsing the embedded text gives back the same value,
    // with no decoding step before it.
    EXPECT_EQ(nlohmann::json::parse(inside), nlohmann::json::parse(json));
    // A page without `</head>` has no place for the settings and gives no page at all.
    EXPECT_FALSE(scorm_launch_page("<html><body></body></html>", json));
}

// The request shared by the tests below. An empty `page` stands for a run that was given no page
// zip, and one test uses the result just for its questions.
SheetRequest scorm_request(const std::string& package, std::optional<std::string> page)
{
    SheetRequest r;
    r.count = 5;
    r.seed = 99;
    r.questions = {{Question::Kind::amp, 2}, {Question::Kind::i_eff, 0}};
    r.tolerance_percent = 2.5L;
    r.ranges = {{Field::u0, "1..3"}};
    r.drive = DriveChoice::mixed;
    r.scorm_path = package;
    r.page_zip = std::move(page);
    return r;
}

TEST(ScormPackage, ARunMakesThePackageOfItsVariants)
{
    ScormTempFolder tmp;
    const std::string page = tmp.file("lumira-web.zip", zip_bytes(fake_page));
    // No PDF path is set, so the run needs no makers and null is accepted.
    const SheetRun run = make_sheet_files(scorm_request((tmp.path / "p.zip").string(), page), nullptr);
    ASSERT_TRUE(std::holds_alternative<std::vector<SheetFile>>(run));
    const auto& files = std::get<std::vector<SheetFile>>(run);
    ASSERT_EQ(files.size(), 1u);
    const auto read = read_zip_file(tmp.file("p.zip", files[0].bytes));
    ASSERT_TRUE(std::holds_alternative<std::vector<ZipEntry>>(read));
    std::map<std::string, std::string> zip;
    // The map is for lookup by name and loses the archive's order, so the check that the manifest
    // comes first uses the vector.
    for (const ZipEntry& e : std::get<std::vector<ZipEntry>>(read)) zip[e.name] = e.bytes;
    EXPECT_EQ(std::get<std::vector<ZipEntry>>(read).front().name, "imsmanifest.xml");
    for (const ZipEntry& e : fake_page) {
        ASSERT_TRUE(zip.contains(e.name)) << e.name;
        // index.html is the one page file whose bytes differ, because the settings are inserted
        // into it; its script element is checked below.
        if (e.name != "index.html") {
            EXPECT_EQ(zip[e.name], e.bytes) << e.name;
        }
        EXPECT_NE(zip["imsmanifest.xml"].find("<file href=\"" + e.name + "\"/>"), std::string::npos) << e.name;
    }
    EXPECT_NE(zip["imsmanifest.xml"].find("adlcp:scormtype=\"sco\" href=\"index.html\""), std::string::npos);
    EXPECT_NE(zip["index.html"].find(R"(id="lumira-scorm">)"), std::string::npos);

    // The settings as chosen, and every variant as the sheets draw it, with its solutions.
    const nlohmann::json s = nlohmann::json::parse(zip["scorm.json"]);
    // The seed is stored as JSON text: a number 99 would not compare equal.
    EXPECT_EQ(s["seed"], "99");
    EXPECT_EQ(s["questions"], nlohmann::json({"A2", "Ieff"}));
    EXPECT_EQ(s["tolerance_percent"], 2.5);
    // The inner pair makes this an object with the key u0, not a nested array.
    EXPECT_EQ(s["ranges"], nlohmann::json({{"u0", "1..3"}}));
    EXPECT_EQ(s["drive"], "mixed");
    // The expected variants are drawn independently of the run, so these settings must match what
    // scorm_request asks for: range, drive, count and seed. The tolerance and the questions do not
    // enter the draw. Index 0 is the range of u0.
    Settings settings = settings_around(Params{}, 0, default_spread_percent);
    settings.ranges[0] = std::get<Range>(parse_range(Field::u0, "1..3"));
    settings.drive = DriveChoice::mixed;
    settings.count = 5;
    const auto variants = std::get<std::vector<Variant>>(draw_variants(settings, 99));
    ASSERT_EQ(s["variants"].size(), variants.size());
    for (std::size_t k = 0; k < variants.size(); ++k) {
        const nlohmann::json& v = s["variants"][k];
        EXPECT_EQ(v["k"], variants[k].k);
        // The state is the link with an empty base, so it does not depend on any address.
        EXPECT_EQ(v["state"], variant_link("", variants[k]));
        const std::vector<Solution> solved = solve(variants[k], scorm_request("", {}).questions);
        // The solutions stand in the order of the questions, A2 before Ieff.
        EXPECT_EQ(v["expected"], nlohmann::json({format_round_trip(solved[0].value), format_round_trip(solved[1].value)}));
    }
}

TEST(ScormPackage, APageMissingUnreadableOrWithoutIndexIsRefusedAndNothingIsMade)
{
    ScormTempFolder tmp;
    const std::string target = (tmp.path / "p.zip").string();
    const struct {
        std::optional<std::string> page;
        std::string message;
    } cases[] = {
        {std::nullopt, std::string(texts::scorm_page_missing)},
        {tmp.file("text.zip", "no zip"), std::string(texts::scorm_page_unreadable) + (tmp.path / "text.zip").string()},
        {tmp.file("no-index.zip", zip_bytes({{"lumira.js", "x"}})),
         std::string(texts::scorm_no_page) + (tmp.path / "no-index.zip").string()},
    };
    for (const auto& c : cases) {
        SheetRequest r = scorm_request(target, c.page);
        // A CSV is requested too, so a bad page has to refuse the whole run instead of leaving the
        // CSV as its result.
        r.csv_path = (tmp.path / "class.csv").string();
        const SheetRun run = make_sheet_files(r, nullptr);
        ASSERT_TRUE(std::holds_alternative<SheetRefusal>(run)) << c.message;
        EXPECT_EQ(std::get<SheetRefusal>(run).message, c.message);
        EXPECT_TRUE(std::get<SheetRefusal>(run).scorm_page);
    }
}

TEST(ScormPackage, ThePagesZipIsFoundInstalledOrInTheBuildTree)
{
    ScormTempFolder tmp;
    fs::create_directories(tmp.path / "usr/bin");
    fs::create_directories(tmp.path / "usr/libexec/lumira");
    // This has to run before the zip is written below, as it checks that a folder without one
    // gives an empty result.
    EXPECT_FALSE(find_page_zip((tmp.path / "usr/bin").string()));
    fs::create_directories(tmp.path / "usr/share/lumira");
    tmp.file("usr/share/lumira/lumira-web.zip", "z");
    const fs::path installed = tmp.path / "usr/share/lumira/lumira-web.zip";
    EXPECT_EQ(find_page_zip((tmp.path / "usr/bin").string()), installed.string());
    // The same zip is reached from two depths: one level up from usr/bin, two levels up from
    // usr/libexec/lumira.
    EXPECT_EQ(find_page_zip((tmp.path / "usr/libexec/lumira").string()), installed.string());
    fs::create_directories(tmp.path / "build/ci/bin");
    fs::create_directories(tmp.path / "build/web");
    tmp.file("build/web/lumira-web.zip", "z");
    // In the build tree the zip lies in build/web, beside the preset's folder and not under a
    // share folder, so from build/ci/bin the way is two levels up and then into web.
    EXPECT_EQ(find_page_zip((tmp.path / "build/ci/bin").string()), (tmp.path / "build/web/lumira-web.zip").string());
}

}  // namespace
