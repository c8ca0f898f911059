// Questions, solutions and the escaping of the teachers' files.
#include <gtest/gtest.h>

#include "exercise/sheets.h"
#include "model/xml_text.h"
#include "model/fourier.h"
#include "model/number_format.h"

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

}  // namespace
