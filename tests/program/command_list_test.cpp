// The table of commands the desktop's menu, keys and help and the page's menu and help are
// built from: every command reachable on the desktop and on the page, with its key and help,
// and keys the page can really have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "language/catalogue.h"
#include "program/examples.h"
#include "language/texts.h"
#include "program/command_list.h"

namespace lumira {
namespace {

TEST(CommandList, KeyTexts)
{
    EXPECT_EQ(key_text({true, true, false, "C"}), "Strg+Umschalt+C");
    EXPECT_EQ(key_text({true, false, true, "W"}), "Strg+Alt+W");
    EXPECT_EQ(key_text({true, false, false, "+"}), "Strg++");
    EXPECT_EQ(key_text({false, false, false, "F1"}), "F1");
    EXPECT_EQ(key_text({}), "");
    EXPECT_EQ(portable_key_text({true, true, false, "E"}), "Ctrl+Shift+E");
    EXPECT_EQ(portable_key_text({true, false, true, "C"}), "Ctrl+Alt+C");
    EXPECT_EQ(portable_key_text({false, false, false, "F11"}), "F11");
}

// Every command can be told from the others and is explained: its own id, a menu text and a
// help sentence, in every language.
TEST(CommandList, EachCommandHasItsIdTextAndHelp)
{
    struct BackToGerman {
        ~BackToGerman() { set_language("de"); }
    } back;
    for (const char* language : {"de", "en"}) {
        ASSERT_TRUE(set_language(language));
        std::set<std::string> ids, menu_texts;
        for (const CommandEntry& c : command_list()) {
            SCOPED_TRACE(std::string(language) + " " + c.id);
            EXPECT_TRUE(ids.insert(c.id).second);
            EXPECT_TRUE(menu_texts.insert(c.text).second) << c.text;
            EXPECT_FALSE(c.help.empty());
            EXPECT_EQ(find_command(c.id), &c);
        }
        for (const HelpNoteEntry& n : help_notes()) {
            EXPECT_FALSE(n.keys.empty());
            EXPECT_FALSE(n.text.empty());
            EXPECT_EQ(n.text.find("%1"), std::string::npos) << n.text;
        }
    }
    EXPECT_EQ(find_command("nothing"), nullptr);
}

// The desktop's menu, keys and help are built from desktop_commands(): every command but the
// page's own, in the list's order, and no key on two of them (neither would act). Help is on F1.
TEST(CommandList, TheDesktopReachesEveryCommandButThePagesOwn)
{
    const std::vector<CommandEntry> desktop = desktop_commands();
    std::size_t k = 0;
    for (const CommandEntry& c : command_list()) {
        if (c.page_role == PageRole::only) continue;
        ASSERT_LT(k, desktop.size());
        EXPECT_EQ(desktop[k++].id, c.id);
    }
    EXPECT_EQ(k, desktop.size());
    std::set<std::string> keys;
    for (const CommandEntry& c : desktop)
        if (!c.key.empty()) {
            EXPECT_TRUE(keys.insert(portable_key_text(c.key)).second) << c.id;
        }
    EXPECT_EQ(portable_key_text(find_command("help")->key), "F1");
}

// One command per example, in the examples' order, named and explained by the example.
TEST(CommandList, EveryExampleIsACommandOfItsOwn)
{
    const std::vector<CommandEntry>& list = command_list();
    const CommandEntry* first = find_command("example.0");
    ASSERT_NE(first, nullptr);
    const std::size_t at = std::size_t(first - list.data());
    ASSERT_LE(at + examples().size(), list.size());
    for (std::size_t k = 0; k < examples().size(); ++k) {
        const CommandEntry& c = list[at + k];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.id, "example." + std::to_string(k));
        EXPECT_EQ(c.text, std::string(texts::menu_example_prefix) + std::string(examples()[k].name));
        EXPECT_EQ(c.help, examples()[k].sentence);
    }
    EXPECT_EQ(find_command("example." + std::to_string(examples().size())), nullptr);
}

// The page builds its menu and help from the JSON list: every command but the desktop's own,
// each with a key of the page's wherever the desktop has one, unless the browser's own command
// on that key does it.
TEST(CommandList, ThePageReachesEveryCommandButTheDesktopsOwn)
{
    const nlohmann::json j = nlohmann::json::parse(command_list_json());
    std::set<std::string> listed;
    for (const auto& c : j["commands"]) listed.insert(c["id"].get<std::string>());
    for (const CommandEntry& c : command_list()) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(listed.count(c.id), c.page_role == PageRole::desktop ? 0u : 1u);
        if (c.page_role == PageRole::page && !c.key.empty()) {
            EXPECT_FALSE(c.page_key.empty());
        }
    }
}

// "Link kopieren" and "Teilen …" are the page's alone: in the full list after the scenario
// files, never on the desktop, and marked so in the page's JSON.
TEST(CommandList, TheLinkCommandsAreThePagesOwn)
{
    const std::vector<CommandEntry>& all = command_list();
    ASSERT_EQ(all.size(), desktop_commands().size() + 2);
    const CommandEntry* link = find_command("copy_link");
    const CommandEntry* share = find_command("share_link");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(link->text, texts::menu_copy_link);
    EXPECT_EQ(link->help, texts::help_copy_link);
    EXPECT_EQ(share->text, texts::menu_share_link);
    for (const CommandEntry* c : {link, share}) {
        EXPECT_EQ(c->page_role, PageRole::only) << c->id;
        EXPECT_TRUE(c->key.empty()) << c->id;
    }
    EXPECT_EQ(link - all.data(), find_command("save") - all.data() + 1);
    EXPECT_EQ(share - all.data(), link - all.data() + 1);
    for (const CommandEntry& c : desktop_commands()) EXPECT_NE(c.page_role, PageRole::only) << c.id;
    const nlohmann::json j = nlohmann::json::parse(command_list_json());
    std::set<std::string> page_only;
    for (const auto& c : j["commands"])
        if (c["page_only"].get<bool>()) page_only.insert(c["id"].get<std::string>());
    EXPECT_EQ(page_only, (std::set<std::string>{"copy_link", "share_link"}));
}

// The page's help describes the page: a download where the window has a file dialog, a panel
// where it has a window, the browser's own zoom; every other command in the desktop's words.
// Its notes name the page, not the window, and the controls by their captions.
TEST(CommandList, ThePagesHelpDescribesThePage)
{
    struct BackToGerman {
        ~BackToGerman() { set_language("de"); }
    } back;
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(set_language(language));
        const nlohmann::json j = nlohmann::json::parse(command_list_json());
        std::map<std::string, std::string> help;
        for (const auto& c : j["commands"]) help[c["id"]] = c["help"];
        EXPECT_EQ(help["save_picture"], texts::web_help_save_picture);
        EXPECT_EQ(help["spectrum"], texts::web_help_spectrum);
        EXPECT_EQ(help["print"], texts::web_help_print);
        EXPECT_EQ(help["zoom_in"], texts::web_help_browser);
        EXPECT_EQ(help["open"], texts::help_open);
        EXPECT_EQ(find_command("save_picture")->help, texts::help_save_picture);  // the desktop's stays
        std::string notes;
        for (const auto& n : j["notes"]) notes += n["keys"].get<std::string>() + " " + n["text"].get<std::string>() + "\n";
        for (const std::string_view caption : {texts::sound_listen.str(), texts::sound_fundamental.str(),
                                               texts::spectrum_db_switch.str(), texts::menu_open.str(),
                                               texts::web_help_drop_keys.str()})
            EXPECT_NE(notes.find(caption), std::string::npos) << caption;
        for (const std::string_view desktop_only : {texts::note_spectrum_keys.str(), texts::help_drop_keys.str(),
                                                    texts::print_colours_tab.str()})
            EXPECT_EQ(notes.find(desktop_only), std::string::npos) << desktop_only;
        for (const auto& [id, text] : help) {
            EXPECT_EQ(text.find("PDF"), std::string::npos) << id;
            EXPECT_EQ(text.find(texts::print_colours_tab.str()), std::string::npos) << id;
        }
    }
}

// The page's keys: none of those a browser keeps for itself, no two commands on one key, and
// the desktop's key wherever the browser leaves it to the page.
TEST(CommandList, PageKeysAreFreeInABrowser)
{
    const std::set<std::string> reserved = {"Ctrl+W", "Ctrl+Shift+W", "Ctrl+T", "Ctrl+Shift+T", "Ctrl+N",
                                            "Ctrl+Shift+N", "Ctrl+Q", "Ctrl+Shift+C", "Ctrl+Shift+I",
                                            "Ctrl+Shift+J"};
    std::set<std::string> used;
    for (const CommandEntry& c : command_list()) {
        SCOPED_TRACE(c.id);
        const std::string page = portable_key_text(c.page_key);
        if (c.page_role == PageRole::browser) {
            EXPECT_EQ(c.page_key, c.key);  // the browser's own command on the same key
            continue;
        }
        EXPECT_EQ(reserved.count(page), 0u) << page;
        if (!reserved.count(portable_key_text(c.key))) {
            EXPECT_EQ(c.page_key, c.key);
        }
        if (!page.empty()) {
            EXPECT_TRUE(used.insert(page).second) << page;
        }
    }
    EXPECT_EQ(key_text(find_command("copy_values")->page_key), "Strg+Alt+W");
    EXPECT_EQ(find_command("full_screen")->page_role, PageRole::browser);
    EXPECT_EQ(find_command("print")->page_role, PageRole::page);
}

// The exercise sheets' dialog is the desktop's alone: in its menu after printing, never in the
// page's list.
TEST(CommandList, TheSheetsAreTheDesktopsOwnCommand)
{
    const CommandEntry* sheets = find_command("sheets");
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->page_role, PageRole::desktop);
    EXPECT_TRUE(sheets->key.empty());
    EXPECT_EQ(sheets->help, texts::help_sheets);
    EXPECT_EQ(sheets - command_list().data(), find_command("print") - command_list().data() + 1);
    const nlohmann::json j = nlohmann::json::parse(command_list_json());
    for (const auto& c : j["commands"]) EXPECT_NE(c["id"], "sheets");
}

// The fit dialog needs the desktop's file dialog and fields: after the sheets, never on the page.
TEST(CommandList, TheFitIsTheDesktopsOwnCommand)
{
    const CommandEntry* fit = find_command("fit");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->page_role, PageRole::desktop);
    EXPECT_EQ(fit->help, texts::help_fit);
    EXPECT_EQ(fit - command_list().data(), find_command("sheets") - command_list().data() + 1);
    const nlohmann::json j = nlohmann::json::parse(command_list_json());
    for (const auto& c : j["commands"]) EXPECT_NE(c["id"], "fit");
}

TEST(CommandList, JsonHoldsTheWholeList)
{
    const nlohmann::json j = nlohmann::json::parse(command_list_json());
    EXPECT_EQ(j["title"], texts::help_title);
    EXPECT_EQ(j["purpose"], texts::help_purpose);
    // The page's list: every command but the desktop's own.
    std::vector<CommandEntry> list;
    for (const CommandEntry& c : command_list())
        if (c.page_role != PageRole::desktop) list.push_back(c);
    ASSERT_EQ(j["commands"].size(), list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const nlohmann::json& c = j["commands"][k];
        SCOPED_TRACE(list[k].id);
        EXPECT_EQ(c["id"], list[k].id);
        EXPECT_EQ(c["text"], list[k].text);
        EXPECT_EQ(c["key"], key_text(list[k].key));
        EXPECT_EQ(c["page_key_text"], key_text(list[k].page_key));
        EXPECT_EQ(c["page_key"]["name"], list[k].page_key.name);
        EXPECT_EQ(c["page_key"]["ctrl"], list[k].page_key.ctrl);
        EXPECT_EQ(c["page_key"]["shift"], list[k].page_key.shift);
        EXPECT_EQ(c["page_key"]["alt"], list[k].page_key.alt);
        EXPECT_EQ(c["help"], list[k].page_help.empty() ? list[k].help : list[k].page_help);
        EXPECT_EQ(c["separator"], list[k].separator_before);
        EXPECT_EQ(c["browser"], list[k].page_role == PageRole::browser);
        EXPECT_EQ(c["page_only"], list[k].page_role == PageRole::only);
    }
    const std::vector<HelpNoteEntry> notes = page_help_notes();
    ASSERT_EQ(j["notes"].size(), notes.size());
    for (std::size_t k = 0; k < notes.size(); ++k) {
        EXPECT_EQ(j["notes"][k]["keys"], notes[k].keys);
        EXPECT_EQ(j["notes"][k]["text"], notes[k].text);
    }
}

// The help names a control by its caption in the help's own language: a quoted wording that
// some text has in another language only (a German caption in the English help) is a fault.
TEST(CommandList, TheHelpQuotesEachControlInItsOwnLanguage)
{
    std::map<std::string, std::set<std::string>> wordings;  // language → every text's wording
    for (const Language& l : languages()) {
        ASSERT_TRUE(set_language(l.code));
        for (const Text& t : texts::all) wordings[std::string(l.code)].insert(std::string(t.str()));
    }
    const std::regex quoted("\"([^\"]+)\"|„([^“]+)“");
    for (const Language& l : languages()) {
        ASSERT_TRUE(set_language(l.code));
        std::vector<std::string> help;
        for (const CommandEntry& c : command_list()) help.insert(help.end(), {c.help, c.page_help});
        for (const HelpNoteEntry& n : help_notes()) help.push_back(n.text);
        for (const HelpNoteEntry& n : page_help_notes()) help.insert(help.end(), {n.keys, n.text});
        const std::set<std::string>& own = wordings[std::string(l.code)];
        for (const std::string& text : help)
            for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) {
                const std::string q = (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
                if (own.count(q)) continue;
                for (const auto& [code, other] : wordings)
                    EXPECT_FALSE(other.count(q)) << l.code << " quotes " << code << "'s \"" << q << "\"";
            }
    }
    set_language("de");
}

}  // namespace
}  // namespace lumira
