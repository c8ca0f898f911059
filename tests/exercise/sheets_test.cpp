// Questions, solutions and the escaping of the teachers' files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "exercise/sheets.h"
#include "language/catalogue.h"
#include "model/xml_text.h"
#include "model/fourier.h"
#include "model/entry_check.h"
#include "model/number_format.h"
#include "model/number_notation.h"

namespace {

using namespace lumira;
using namespace lumira::exercise;

TEST(ExerciseSheets, QuestionKeysReadBack)
{
    std::string bad;
    const auto all = parse_questions("a0,b4,A2,Phi1,Ieff,I0,k,S,P,Q", bad);
    ASSERT_TRUE(all);
    std::string keys;
    for (const Question& q : *all) keys += question_key(q) + " ";
    EXPECT_EQ(keys, "a0 b4 A2 Phi1 Ieff I0 k S P Q ");
    for (const char* wrong : {"a5", "x", "a", "Phi", "k,", "A1,,S"}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(parse_questions(wrong, bad));
    }
    EXPECT_FALSE(parse_questions("S,a9", bad));
    EXPECT_EQ(bad, "a9");
}

// The solutions are the panels' values in the panels' formats.
TEST(ExerciseSheets, SolutionsAreThePanelsValues)
{
    Variant v;  // the default state
    std::string bad;
    const auto questions = *parse_questions("a2,b1,A3,Phi1,Ieff,I0,k,S,P,Q", bad);
    const std::vector<Solution> s = solve(v, questions);
    Fourier f;
    fourier_analysis_values(v.params, 0, u_eff_of(v.params), f);
    const struct {
        Real value;
        std::string text, unit;
    } expected[] = {
        {f.a_n[2], format_e5(f.a_n[2]), "A"},   {f.b_n[1], format_e5(f.b_n[1]), "A"},
        {f.amp_n[3], format_e5(f.amp_n[3]), "A"}, {f.phi_n[1], format_f62(f.phi_n[1]), "°"},
        {f.i_eff, format_e5(f.i_eff), "A"},     {f.a_n[0], format_e5(f.a_n[0]), "A"},
        {*f.dist_factor * 100.0L, format_f52(*f.dist_factor * 100.0L), "%"},
        {f.s_app, format_e5(f.s_app), "VA"},    {f.p_act, format_e5(f.p_act), "W"},
        {f.q_react, format_e5(f.q_react), "var"},
    };
    ASSERT_EQ(s.size(), std::size(expected));
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(question_key(questions[i]));
        EXPECT_TRUE(identical(s[i].value, expected[i].value));
        EXPECT_EQ(s[i].text, expected[i].text);
        EXPECT_EQ(s[i].unit, expected[i].unit);
    }
}

// German unless a test switched; every test of the file starts in German again.
struct InLanguage {
    explicit InLanguage(std::string_view code) { EXPECT_TRUE(set_language(code)); }
    ~InLanguage() { set_language("de"); }
};

Variant sheets_test_variant(std::array<std::string, 7> texts)
{
    Variant v;
    v.seed = 31;
    v.k = 2;
    v.texts = std::move(texts);
    for (std::size_t i = 0; i < 7; ++i)
        parameter_of(v.params, static_cast<Field>(i)) = std::get<Accepted>(check_entry(static_cast<Field>(i), v.texts[i])).value;
    return v;
}

// The values as a sheet prints them, in each language, with their proper units; texts that are no
// plain decimal (a fixed fraction) as typed, a zero spread's 21 digits without their zeros.
TEST(ExerciseSheets, ValuesOnPaper)
{
    const Variant v = sheets_test_variant({"2.00000000000000000000e+00", "-4.4", "0.00083", "1/1000", "8e-05", "3,7e-5",
                                           "1.28e-05"});
    const struct {
        const char* language;
        std::array<const char*, 7> lines;
    } cases[] = {
        {"de", {"Uo = 2 V", "U1 = −4,4 V", "C0 = 8,3 · 10⁻⁴ A", "C1 = 1/1000 A/V", "C2 = 8 · 10⁻⁵ A/V²",
                "C3 = 3,7 · 10⁻⁵ A/V³", "C4 = 1,28 · 10⁻⁵ A/V⁴"}},
        {"en", {"Uo = 2 V", "U1 = −4.4 V", "C0 = 8.3 × 10⁻⁴ A", "C1 = 1/1000 A/V", "C2 = 8 × 10⁻⁵ A/V²",
                "C3 = 3.7 × 10⁻⁵ A/V³", "C4 = 1.28 × 10⁻⁵ A/V⁴"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const InLanguage language(c.language);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(sheet_value_line(v, i), c.lines[i]);
        // The quiz's text shows the same lines.
        const std::string xml = sheets_moodle_xml({v}, default_questions(), MoodleOptions{});
        EXPECT_NE(xml.find(std::string(c.lines[2]) + "; " + c.lines[3]), std::string::npos);
    }
}

// A solution keeps the panels' digits; only the notation is the language's.
TEST(ExerciseSheets, SolutionsOnPaper)
{
    const struct {
        const char* language;
        Solution solution;
        const char* text;
    } cases[] = {
        {"de", {0, "1.2300E-003", "A"}, "1,2300 · 10⁻³"},
        {"de", {0, "5.3629E-002", "A"}, "0,053629"},
        {"de", {0, "-90.00", "°"}, "−90,00"},
        {"de", {0, "46.12", "%"}, "46,12"},
        {"de", {0, "0.0000E+000", "A"}, "0,0000"},
        {"en", {0, "1.2300E-003", "A"}, "1.2300 × 10⁻³"},
        {"en", {0, "-1.2346E+005", "W"}, "−1.2346 × 10⁵"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solution.text);
        const InLanguage language(c.language);
        EXPECT_EQ(sheet_solution_text(c.solution), c.text);
    }
}

// The two forms of the CSV side by side on one variant: the machine form as it always was (a
// value typed with a decimal comma quoted, so that the columns stay), the spreadsheet form with
// the language's separator and decimal sign, every number to 15 digits.
TEST(ExerciseSheets, CsvForms)
{
    const Variant v = sheets_test_variant({"2", "5", "1/1000", "0.001", "8e-05", "3,2e-5", "1.28e-05"});
    std::string bad;
    const std::vector<Question> questions = *parse_questions("I0,k", bad);
    const std::vector<Solution> s = solve(v, questions);
    const std::string link = variant_link("https://example.org/p", v);
    const std::string quoted_link = "\"" + link + "\"";
    ASSERT_EQ(link.find('"'), std::string::npos);

    EXPECT_EQ(sheets_csv({v}, questions, CsvForm::machine, "https://example.org/p"),
              "Startwert,Variante,Uo/V,U1/V,C0/A,C1/(A/V),C2/(A/V²),C3/(A/V³),C4/(A/V⁴),Ansteuerung,I0/A,k/%,Link\n"
              "31,2,2,5,1/1000,0.001,8e-05,\"3,2e-5\",1.28e-05,sin," +
                  format_round_trip(s[0].value) + "," + format_round_trip(s[1].value) + "," + quoted_link + "\n");
    const std::string digits15[] = {format_in_notation(s[0].value, 15, NumberNotation{",", "E", false, "-"}),
                                    format_in_notation(s[1].value, 15, NumberNotation{",", "E", false, "-"})};
    EXPECT_EQ(sheets_csv({v}, questions, CsvForm::spreadsheet, "https://example.org/p"),
              "\xEF\xBB\xBFStartwert;Variante;Uo/V;U1/V;C0/A;C1/(A/V);C2/(A/V²);C3/(A/V³);C4/(A/V⁴);Ansteuerung;I0/A;k/%;Link\n"
              "31;2;2;5;1E-03;1E-03;8E-05;3,2E-05;1,28E-05;sin;" +
                  digits15[0] + ";" + digits15[1] + ";" + quoted_link + "\n");
    EXPECT_EQ(digits15[1].find('.'), std::string::npos);
    const InLanguage english("en");
    EXPECT_EQ(sheets_csv({v}, questions, CsvForm::spreadsheet),
              "\xEF\xBB\xBFSeed,Variant,Uo/V,U1/V,C0/A,C1/(A/V),C2/(A/V²),C3/(A/V³),C4/(A/V⁴),Drive,I0/A,k/%\n"
              "31,2,2,5,1E-03,1E-03,8E-05,3.2E-05,1.28E-05,sin," +
                  format_in_notation(s[0].value, 15, NumberNotation{".", "E", false, "-"}) + "," +
                  format_in_notation(s[1].value, 15, NumberNotation{".", "E", false, "-"}) + "\n");
}

TEST(ExerciseSheets, EscapingAndEncoding)
{
    EXPECT_EQ(xml_escaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    EXPECT_EQ(cdata("x"), "<![CDATA[x]]>");
    EXPECT_EQ(cdata("a]]>b]]>"), "<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>");
    // RFC 4648's test vectors.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [in, out] : vectors) EXPECT_EQ(base64(in), out);
    EXPECT_EQ(base64(std::string("\x89PNG\xff\x00", 6)), "iVBOR/8A");
}

// The picture hook: the PNG travels base64 inside the question text and is referenced there.
TEST(ExerciseSheets, MoodlePictureIsEmbeddedAndReferenced)
{
    Variant v;
    v.texts = {"2", "5", "0.001", "0.001", "8e-05", "3.2e-05", "1.28e-05"};
    const std::string xml = sheets_moodle_xml({v}, default_questions(), MoodleOptions{1.0L, {std::string("PNG]]>", 6)}});
    EXPECT_NE(xml.find("<img src=\"@@PLUGINFILE@@/variante-1.png\""), std::string::npos);
    EXPECT_NE(xml.find("<file name=\"variante-1.png\" path=\"/\" encoding=\"base64\">" + base64("PNG]]>") + "</file>"),
              std::string::npos);
    const std::string plain = sheets_moodle_xml({v}, default_questions(), MoodleOptions{});
    EXPECT_EQ(plain.find("<file"), std::string::npos);
    EXPECT_EQ(plain.find("<img"), std::string::npos);
}

// The quiz's layout: a category before each seed's variants, then one cloze question per variant
// with a NUMERICAL part per asked value, in the asked order, holding solve()'s value and the
// relative tolerance as an absolute one (0 % included, where Moodle wants an exact answer).
TEST(ExerciseSheets, MoodleQuizIsOneClozePerVariant)
{
    std::string bad;
    const auto questions = *parse_questions("Phi1,Ieff,k,Q", bad);
    std::vector<Variant> variants(3);
    const std::pair<std::uint64_t, int> seed_k[] = {{7, 1}, {7, 2}, {8, 1}};
    for (std::size_t i = 0; i < variants.size(); ++i) {
        variants[i].seed = seed_k[i].first;
        variants[i].k = seed_k[i].second;
        variants[i].texts = {"2", "5", "0.001", "0.001", "8e-05", "3.2e-05", "1.28e-05"};
        variants[i].params.u1 = Real(4 + static_cast<int>(i));  // a solution of its own per variant
        variants[i].drive_item = static_cast<int>(i % 2);
    }
    for (const long double percent : {1.0L, 0.0L, 2.5L}) {
        SCOPED_TRACE(static_cast<double>(percent));
        const std::string xml = sheets_moodle_xml(variants, questions, MoodleOptions{percent, {}});
        std::vector<std::string> layout;  // "category TEXT" or "cloze NAME"
        for (std::size_t at = 0; (at = xml.find("<question type=\"", at)) != std::string::npos; ++at) {
            const std::size_t type_end = xml.find('"', at + 16);
            const std::string type = xml.substr(at + 16, type_end - at - 16);
            const std::size_t text = xml.find("<text>", at) + 6;
            layout.push_back(type + " " + xml.substr(text, xml.find("</text>", text) - text));
        }
        EXPECT_EQ(layout, (std::vector<std::string>{"category $course$/top/Startwert 7", "cloze Startwert 7, Variante 1",
                                                    "cloze Startwert 7, Variante 2", "category $course$/top/Startwert 8",
                                                    "cloze Startwert 8, Variante 1"}));
        std::size_t at = 0;
        for (const Variant& v : variants) {
            const std::vector<Solution> solutions = solve(v, questions);
            const std::size_t end = xml.find("</question>", xml.find("<question type=\"cloze\">", at));
            for (std::size_t qi = 0; qi < questions.size(); ++qi) {
                SCOPED_TRACE(question_key(questions[qi]));
                const std::string head = "<p>" + question_label(questions[qi]) + " = {1:NUMERICAL:=";
                at = xml.find(head, at);
                ASSERT_LT(at, end);
                const std::size_t value = at + head.size(), colon = xml.find(':', value), close = xml.find('}', colon);
                EXPECT_EQ(xml.substr(value, colon - value), format_round_trip(solutions[qi].value));
                EXPECT_EQ(xml.substr(close, solutions[qi].unit.size() + 6), "} " + solutions[qi].unit + "</p>");
                const long double tolerance = std::strtold(xml.substr(colon + 1, close - colon - 1).c_str(), nullptr);
                const long double expected = std::fabs(solutions[qi].value.value()) * percent / 100.0L;
                EXPECT_NEAR(static_cast<double>(tolerance), static_cast<double>(expected), 1e-15 * expected);
                at = close;
            }
            EXPECT_EQ(xml.find("{", at), xml.find("{", end));  // no further part in this question
            at = end;
        }
    }
}

// Texts that are no valid UTF-8 or not allowed in XML end up as U+FFFD, markup as entities, so
// the file stays well-formed and its parts intact.
TEST(ExerciseSheets, MoodleQuizEscapesItsTexts)
{
    Variant v;
    v.texts = {std::string("2\xff<&\x01]]>"), "5", "0.001", "0.001", "8e-05", "3.2e-05", "1.28e-05"};
    const std::string xml = sheets_moodle_xml({v}, default_questions(), MoodleOptions{});
    EXPECT_NE(xml.find("Uo = 2\xEF\xBF\xBD&lt;&amp;\xEF\xBF\xBD]]&gt; V"), std::string::npos);
    for (std::size_t i = 0; i < xml.size();) {
        const auto [c, n] = decode_utf8(xml, i);
        ASSERT_FALSE(c == replacement_character && n == 1) << "invalid UTF-8 at " << i;
        ASSERT_TRUE(c >= 0x20 || c == '\n') << "control character at " << i;
        i += n;
    }
    std::size_t parts = 0;
    for (std::size_t at = 0; (at = xml.find("{1:NUMERICAL:=", at)) != std::string::npos; ++at) ++parts;
    EXPECT_EQ(parts, default_questions().size());
    EXPECT_EQ(xml.find("]]>"), xml.rfind("]]>"));  // only the end of the question text's CDATA
}

}  // namespace
