// Which language a run starts in, from options and the system's preferences.
#include <gtest/gtest.h>

#include <cstdlib>

#include "language/catalogue.h"
#include "language/language_choice.h"

namespace lumira {
namespace {

TEST(LanguageChoice, APreferenceNamesAKnownLanguageByItsFirstTwoLetters)
{
    struct Case {
        const char* preference;
        const char* code;  // nullptr: none
    };
    const Case cases[] = {
        {"de", "de"}, {"de_AT.UTF-8", "de"}, {"en", "en"}, {"en_GB.UTF-8", "en"}, {"en-US", "en"},
        {"EN-us", "en"}, {"en@euro", "en"}, {"fr_FR.UTF-8", nullptr}, {"C", nullptr}, {"C.UTF-8", nullptr},
        {"POSIX", nullptr}, {"", nullptr}, {"english", nullptr}, {"e", nullptr},
    };
    for (const Case& c : cases) {
        const auto code = known_language(c.preference);
        if (c.code) {
            ASSERT_TRUE(code) << c.preference;
            EXPECT_EQ(*code, c.code) << c.preference;
        } else {
            EXPECT_FALSE(code) << c.preference;
        }
    }
}

TEST(LanguageChoice, TheFirstKnownPreferenceWinsElseGerman)
{
    struct Case {
        std::vector<std::string> preferences;
        const char* code;
    };
    const Case cases[] = {
        {{"en-US", "de"}, "en"}, {{"fr-FR", "en-GB", "de"}, "en"}, {{"fr-FR", "it"}, "de"},
        {{"de-CH", "en"}, "de"}, {{}, "de"}, {{"C"}, "de"},
    };
    for (const Case& c : cases) EXPECT_EQ(language_from_preferences(c.preferences), c.code);
}

// The order both shells start in: the explicit choice, the remembered one, the preferences.
TEST(LanguageChoice, TheChoiceBeforeTheRememberedBeforeThePreferences)
{
    struct Case {
        const char* name;
        const char* chosen;
        const char* remembered;
        std::vector<std::string> preferences;
        const char* code;
    };
    const Case cases[] = {
        {"the choice first", "en", "de", {"de"}, "en"},
        {"a choice as it is (the shell refuses it)", "fr", "en", {"en"}, "fr"},
        {"the remembered next", "", "en", {"de"}, "en"},
        {"a remembered code only as it is", "", "en_GB", {"de"}, "de"},
        {"an unknown remembered one is passed by", "", "fr", {"en-US"}, "en"},
        {"the preferences last", "", "", {"fr", "en-GB"}, "en"},
        {"else German", "", "", {"fr"}, "de"},
    };
    for (const Case& c : cases) EXPECT_EQ(starting_language(c.chosen, c.remembered, c.preferences), c.code) << c.name;
}

class Environment : public ::testing::Test {
protected:
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override
    {
        for (const char* n : names) {
            if (const char* v = std::getenv(n)) saved_.emplace_back(n, v);
            unsetenv(n);
        }
    }
    void TearDown() override
    {
        for (const char* n : names) unsetenv(n);
        for (const auto& [n, v] : saved_) setenv(n.c_str(), v.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(Environment, LanguageListThenTheFirstLocaleVariableSet)
{
    struct Case {
        const char* language;
        const char* lc_all;
        const char* lang;
        const char* code;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "C.UTF-8", "de"},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de"},  // LC_ALL before LANG
        {nullptr, "", "en_US.UTF-8", "en"},             // set but empty counts as not set
        {"fr:en_GB", nullptr, "de_DE.UTF-8", "en"},     // the list before the locale
        {"fr:it", nullptr, "en_US.UTF-8", "en"},        // nothing known in the list
        {"", nullptr, "en_US.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        for (const auto& [name, value] : {std::pair{"LANGUAGE", c.language}, std::pair{"LC_ALL", c.lc_all},
                                          std::pair{"LANG", c.lang}})
            value ? setenv(name, value, 1) : unsetenv(name);
        EXPECT_EQ(language_from_environment(), c.code)
            << (c.language ? c.language : "-") << ' ' << (c.lc_all ? c.lc_all : "-") << ' ' << (c.lang ? c.lang : "-");
    }
}

TEST(LanguageChoice, TheLangOptionAndItsMessage)
{
    using Args = std::vector<std::string>;
    EXPECT_FALSE(lang_argument(Args{"lumira", "--zoom", "200", "datei.lumira"}));
    EXPECT_EQ(lang_argument(Args{"lumira", "--lang", "en", "datei.lumira"}), "en");
    EXPECT_EQ(lang_argument(Args{"lumira", "--lang=de", "--lang", "en"}), "en");  // the last one counts
    EXPECT_EQ(lang_argument(Args{"lumira", "--lang"}), "");
    EXPECT_EQ(language_option("en"), "en");
    EXPECT_FALSE(language_option("english"));
    EXPECT_FALSE(language_option(""));
    const std::string message = bad_language_message("fr");
    EXPECT_TRUE(message.starts_with("Unzulässige Sprache (bekannt sind de, en")) << message;
    EXPECT_TRUE(message.ends_with("): fr")) << message;
}

}  // namespace
}  // namespace lumira
