// The catalogues against the texts' list: every shipped language complete, every translation
// of the current German wording, with the same placeholders, line breaks and outer spaces; the
// trial language of the tests' build is picked up from its file alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "language/catalogue.h"
#include "language/po_file.h"
#include "language/texts.h"

namespace lumira {
namespace {

std::string file_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What must be equal in every language: the placeholders, the line breaks, the spaces at
// either end (they place texts in the picture).
struct Shape {
    std::multiset<std::string> placeholders;
    long returns, newlines;
    std::size_t leading, trailing;
    friend bool operator==(const Shape&, const Shape&) = default;
};

Shape shape(std::string_view s)
{
    Shape out;
    static const std::regex placeholder("%[0-9]");
    const std::string text(s);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.placeholders.insert(it->str());
    out.returns = std::count(s.begin(), s.end(), '\r');
    out.newlines = std::count(s.begin(), s.end(), '\n');
    out.leading = s.find_first_not_of(' ');
    out.trailing = s.size() - 1 - std::min(s.size() - 1, s.find_last_not_of(' '));
    return out;
}

std::ostream& operator<<(std::ostream& o, const Shape& s)
{
    o << "{placeholders";
    for (const std::string& p : s.placeholders) o << ' ' << p;
    return o << ", \\r " << s.returns << ", \\n " << s.newlines << ", spaces " << s.leading << '/' << s.trailing << '}';
}

const Text* text_of(std::string_view key)
{
    for (const Text& t : texts::all)
        if (t.key == key) return &t;
    return nullptr;
}

TEST(Catalogue, EveryCompiledInFileIsSoundAndTranslatesTheCurrentGerman)
{
    ASSERT_FALSE(catalogue_files().empty());
    for (const CatalogueFile& file : catalogue_files()) {
        SCOPED_TRACE(std::string(file.code));
        const PoFile po = read_po(file.po);
        ASSERT_TRUE(po.faults.empty()) << po.faults.front();
        EXPECT_EQ(po.language, file.code);
        std::set<std::string> seen;
        for (const PoEntry& e : po.entries) {
            EXPECT_TRUE(seen.insert(e.key).second) << "twice: " << e.key;
            const Text* t = text_of(e.key);
            ASSERT_NE(t, nullptr) << "no such text: " << e.key;
            // A changed German wording makes the translation stale until the translator has seen it.
            EXPECT_EQ(e.german, t->german) << "stale: " << e.key;
            if (!e.wording.empty()) {
                EXPECT_EQ(shape(e.wording), shape(t->german)) << e.key << ": " << e.wording;
            }
        }
    }
}

TEST(Catalogue, EveryShippedLanguageHasEveryText)
{
    int shipped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LUMIRA_PO_DIR)) {
        if (entry.path().extension() != ".po") continue;
        ++shipped;
        SCOPED_TRACE(entry.path().filename().string());
        std::map<std::string, PoEntry> by_key;
        for (PoEntry& e : read_po(file_text(entry.path())).entries) by_key.emplace(e.key, e);
        for (const Text& t : texts::all) {
            const auto it = by_key.find(std::string(t.key));
            ASSERT_NE(it, by_key.end()) << "missing: " << t.key;
            EXPECT_FALSE(it->second.wording.empty()) << "untranslated: " << t.key;
            EXPECT_FALSE(it->second.fuzzy) << "fuzzy: " << t.key;
        }
        // The program offers it.
        const std::string code = entry.path().stem().string();
        const auto all = languages();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Language& l) { return l.code == code; }));
    }
    EXPECT_GE(shipped, 1);
}

// The page compiles in each catalogue as po_wordings writes it: it must read as the full file.
TEST(Catalogue, EveryShippedFileInThePagesFormGivesTheSameWordings)
{
    const auto confirmed = [](const PoFile& po) {
        std::map<std::string, std::string> out;
        for (const PoEntry& e : po.entries)
            if (!e.fuzzy && !e.wording.empty()) out.emplace(e.key, e.wording);
        return out;
    };
    for (const auto& entry : std::filesystem::directory_iterator(LUMIRA_PO_DIR)) {
        if (entry.path().extension() != ".po") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = file_text(entry.path());
        const PoFile full = read_po(text);
        const std::string compact_text = po_wordings(full);
        const PoFile compact = read_po(compact_text);
        EXPECT_TRUE(compact.faults.empty()) << compact.faults.front();
        EXPECT_EQ(compact.language, full.language);
        EXPECT_EQ(confirmed(compact), confirmed(full));
        EXPECT_LT(compact_text.size(), text.size() * 2 / 3);
    }
}

TEST(Catalogue, TheTranslatorsTemplateIsCurrent)
{
    EXPECT_EQ(file_text(std::filesystem::path(LUMIRA_PO_DIR) / "lumira.pot"), po_template(texts::all))
        << "write it again: lumira-po-template > language/po/lumira.pot";
}

class Switching : public ::testing::Test {
protected:
    void TearDown() override { set_language(german_code); }
};

TEST_F(Switching, EveryTextReadsAsItsCataloguesWordingAndBackInGerman)
{
    for (const CatalogueFile& file : catalogue_files()) {
        std::map<std::string, std::string> wording;
        for (const PoEntry& e : read_po(file.po).entries)
            if (!e.fuzzy && !e.wording.empty()) wording[e.key] = e.wording;
        ASSERT_TRUE(set_language(file.code));
        EXPECT_EQ(current_language(), file.code);
        for (const Text& t : texts::all) {
            const auto it = wording.find(std::string(t.key));
            EXPECT_EQ(t.str(), it == wording.end() ? t.german : std::string_view(it->second)) << t.key;
        }
    }
    ASSERT_TRUE(set_language("de"));
    for (const Text& t : texts::all) EXPECT_EQ(t.str().data(), t.german.data()) << t.key;
}

TEST_F(Switching, UnknownCodeChangesNothing)
{
    ASSERT_TRUE(set_language("en"));
    const std::string before(texts::button_quit);
    for (const char* code : {"fr", "", "EN", "en_GB", "xx "}) {
        EXPECT_FALSE(set_language(code)) << code;
        EXPECT_EQ(current_language(), "en");
        EXPECT_EQ(texts::button_quit, before);
    }
}

// The tests' build compiles in tests/language/po/xx.po besides the shipped files: a language
// that no code names, partly translated, with one fuzzy and one empty entry.
TEST_F(Switching, TheTrialLanguageNeedsNoCode)
{
    const auto all = languages();
    const auto trial = std::find_if(all.begin(), all.end(), [](const Language& l) { return l.code == "xx"; });
    ASSERT_NE(trial, all.end()) << "built without the trial catalogue";
    EXPECT_EQ(trial->name, "Testsprache");
    EXPECT_EQ(all.front().code, "de");
    EXPECT_EQ(all.front().name, "Deutsch");
    ASSERT_TRUE(set_language("xx"));
    EXPECT_EQ(texts::button_quit, "XX   quit");
    EXPECT_EQ(texts::button_invert, "Bild  invertieren");  // fuzzy: not used
    EXPECT_EQ(texts::caption, texts::caption.german);    // empty: not used
    EXPECT_EQ(texts::box_error_title, "Fehler");            // absent: German
}

}  // namespace
}  // namespace lumira
