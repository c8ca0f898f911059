// The PO reader and the template: what translators' tools write must read back as written,
// and a broken file must name its line.
#include <gtest/gtest.h>

#include "language/po_file.h"
#include "language/texts.h"

namespace lumira {
namespace {

TEST(PoFile, ReadsContextsContinuationsEscapesAndFlags)
{
    const PoFile f = read_po(
        "# translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: x\\n\"\n"
        "\"Language: en\\n\"\n"
        "\n"
        "#. key: a\n"
        "msgctxt \"a\"\n"
        "msgid \"\"\n"
        "\"Zeile 1\\n\"\n"
        "\"Zeile \\\"2\\\"\\r\"\n"
        "msgstr \"Line 1\\n\" \n"
        "  \"Line \\\"2\\\"\\r\"\n"
        "\n"
        "#, fuzzy, c-format\n"
        "msgctxt \"b\"\n"
        "msgid \"Tab\\tBackslash\\\\\"\n"
        "msgstr \"guess\"\n"
        "msgctxt \"c\"\n"
        "msgid \"ohne Leerzeile davor\"\n"
        "msgstr \"\"\n");
    EXPECT_TRUE(f.faults.empty()) << f.faults.front();
    EXPECT_EQ(f.language, "en");
    ASSERT_EQ(f.entries.size(), 3u);
    EXPECT_EQ(f.entries[0].key, "a");
    EXPECT_EQ(f.entries[0].german, "Zeile 1\nZeile \"2\"\r");
    EXPECT_EQ(f.entries[0].wording, "Line 1\nLine \"2\"\r");
    EXPECT_FALSE(f.entries[0].fuzzy);
    EXPECT_EQ(f.entries[1].german, "Tab\tBackslash\\");
    EXPECT_TRUE(f.entries[1].fuzzy);
    EXPECT_EQ(f.entries[2].key, "c");
    EXPECT_EQ(f.entries[2].wording, "");
    EXPECT_FALSE(f.entries[2].fuzzy);
}

TEST(PoFile, BrokenLinesAreNamed)
{
    struct Case {
        const char* po;
        const char* fault;
    };
    const Case cases[] = {
        {"msgctxt \"a\"\nmsgid \"x\nmsgstr \"y\"\n", "line 2: a badly quoted string"},
        {"msgctxt \"a\"\nmsgid \"\\q\"\nmsgstr \"y\"\n", "line 2: a badly quoted string"},
        {"msgstr \"y\"\n", "line 1: msgstr without msgid"},
        {"msgctxt \"a\"\nmsgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"y\"\n",
         "line 3: plural forms and other fields are not used"},
        {"\"lost\"\n", "line 1: a string outside an entry"},
        {"msgid \"x\"\nmsgstr \"y\"\n", "line 1: an entry without msgctxt"},
        {"msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"y\"\nwhatever\n", "line 4: not a PO line"},
    };
    for (const Case& c : cases) {
        const PoFile f = read_po(c.po);
        ASSERT_FALSE(f.faults.empty()) << c.po;
        EXPECT_EQ(f.faults.front(), c.fault) << c.po;
    }
}

TEST(PoFile, TheTemplateReadsBackEveryTextWithAnEmptyTranslation)
{
    const PoFile f = read_po(po_template(texts::all));
    ASSERT_TRUE(f.faults.empty()) << f.faults.front();
    ASSERT_EQ(f.entries.size(), std::size(texts::all));
    for (std::size_t k = 0; k < f.entries.size(); ++k) {
        EXPECT_EQ(f.entries[k].key, texts::all[k].key);
        EXPECT_EQ(f.entries[k].german, texts::all[k].german) << texts::all[k].key;
        EXPECT_EQ(f.entries[k].wording, "");
    }
}

// The page's form of a catalogue keeps what the program reads: the language and each confirmed,
// translated wording under its key, escapes and line breaks intact.
TEST(PoFile, TheWordingsFormKeepsTheLanguageAndTheConfirmedTranslations)
{
    const PoFile full = read_po(
        "# comment\n"
        "msgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n\n"
        "msgctxt \"a\"\nmsgid \"Zeile 1\\n\"\nmsgstr \"\"\n\"Line 1\\n\"\n\"Line \\\"2\\\"\\t\\\\\\r\"\n\n"
        "#, fuzzy\nmsgctxt \"b\"\nmsgid \"geraten\"\nmsgstr \"guessed\"\n\n"
        "msgctxt \"c\"\nmsgid \"offen\"\nmsgstr \"\"\n\n"
        "msgctxt \"d\"\nmsgid \"  Rand \"\nmsgstr \"  edge \"\n");
    ASSERT_TRUE(full.faults.empty()) << full.faults.front();
    const std::string compact = po_wordings(full);
    EXPECT_EQ(compact.find("Zeile"), std::string::npos);
    EXPECT_EQ(compact.find("comment"), std::string::npos);
    const PoFile f = read_po(compact);
    ASSERT_TRUE(f.faults.empty()) << f.faults.front();
    EXPECT_EQ(f.language, "en");
    ASSERT_EQ(f.entries.size(), 2u);
    EXPECT_EQ(f.entries[0].key, "a");
    EXPECT_EQ(f.entries[0].wording, "Line 1\nLine \"2\"\t\\\r");
    EXPECT_EQ(f.entries[1].key, "d");
    EXPECT_EQ(f.entries[1].wording, "  edge ");
    for (const PoEntry& e : f.entries) EXPECT_EQ(e.german, "") << e.key;
}

}  // namespace
}  // namespace lumira
