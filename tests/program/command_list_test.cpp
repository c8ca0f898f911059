// The table of commands the desktop's menu, keys and help and the page's menu and help are
// built from: complete, in the desktop's menu order, with keys the page can really have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "model/examples.h"
#include "model/texts.h"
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

// The desktop's menu, item by item: export, zoom, explore, the examples, files, help.
TEST(CommandList, CompleteAndInTheDesktopsOrder)
{
    struct Row {
        const char* id;
        std::string_view text;
        const char* key;
        bool separator;
    };
    const Row rows[] = {
        {"copy_picture", texts::menu_copy_picture, "Strg+Umschalt+C", false},
        {"copy_values", texts::menu_copy_values, "Strg+Umschalt+W", false},
        {"save_picture", texts::menu_save_picture, "Strg+Umschalt+S", true},
        {"save_values", texts::menu_save_values, "Strg+Umschalt+E", false},
        {"print", texts::menu_print, "Strg+P", false},
        {"sheets", texts::menu_sheets, "", false},
        {"fit", texts::menu_fit, "", false},
        {"zoom_in", texts::menu_zoom_in, "Strg++", true},
        {"zoom_out", texts::menu_zoom_out, "Strg+-", false},
        {"zoom_reset", texts::menu_zoom_reset, "Strg+0", false},
        {"full_screen", texts::menu_full_screen, "F11", false},
        {"spectrum", texts::menu_spectrum, "F2", true},
        {"overlay", texts::menu_overlay, "F3", false},
        {"teaching", texts::menu_teaching, "F6", false},
        {"example.0", "", "", true},
        {"example.1", "", "", false},
        {"example.2", "", "", false},
        {"example.3", "", "", false},
        {"example.4", "", "", false},
        {"open", texts::menu_open, "Strg+O", false},
        {"save", texts::menu_save, "Strg+S", false},
        {"language", texts::menu_language, "", true},
        {"help", texts::menu_help, "F1", true},
    };
    const std::vector<CommandEntry> list = desktop_commands();
    ASSERT_EQ(examples().size(), 5u);
    ASSERT_EQ(list.size(), std::size(rows));
    std::set<std::string> ids;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const CommandEntry& c = list[k];
        SCOPED_TRACE(rows[k].id);
        EXPECT_EQ(c.id, rows[k].id);
        EXPECT_EQ(key_text(c.key), rows[k].key);
        EXPECT_EQ(c.separator_before, rows[k].separator);
        EXPECT_FALSE(c.help.empty());
        EXPECT_TRUE(ids.insert(c.id).second);
        EXPECT_EQ(find_command(c.id)->text, c.text);
        if (c.id.starts_with("example.")) {
            const Example& e = examples()[std::stoul(c.id.substr(8))];
            EXPECT_EQ(c.text, std::string(texts::menu_example_prefix) + std::string(e.name));
            EXPECT_EQ(c.help, e.sentence);
        } else {
            EXPECT_EQ(c.text, rows[k].text);
        }
    }
    EXPECT_EQ(find_command("nothing"), nullptr);
    EXPECT_EQ(find_command("help")->help, texts::help_help);
    EXPECT_EQ(find_command("save_values")->help, texts::help_save_values);

    ASSERT_EQ(help_notes().size(), 6u);
    EXPECT_EQ(help_notes()[0].keys, texts::note_step_keys);
    EXPECT_EQ(help_notes()[1].keys, texts::note_overlay_keys);
    EXPECT_EQ(help_notes()[2].keys, texts::note_stop_keys);
    EXPECT_EQ(help_notes()[3].keys, texts::help_drop_keys);
    EXPECT_EQ(help_notes()[4].keys, texts::note_power_keys);
    EXPECT_EQ(help_notes()[5].keys, texts::note_spectrum_keys);
}

// "Link kopieren" is the page's alone: in the full list after the scenario files, never on the
// desktop, and marked so in the page's JSON.
TEST(CommandList, TheLinkIsThePagesOwnCommand)
{
    const std::vector<CommandEntry>& all = command_list();
    ASSERT_EQ(all.size(), desktop_commands().size() + 1);
    const CommandEntry* link = find_command("copy_link");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->page_role, PageRole::only);
    EXPECT_EQ(link->text, texts::menu_copy_link);
    EXPECT_EQ(link->help, texts::help_copy_link);
    EXPECT_TRUE(link->key.empty());
    EXPECT_EQ(link - all.data(), find_command("save") - all.data() + 1);
    for (const CommandEntry& c : desktop_commands()) EXPECT_NE(c.page_role, PageRole::only) << c.id;
    const nlohmann::json j = nlohmann::json::parse(command_list_json());
    int page_only = 0;
    for (const auto& c : j["commands"]) page_only += c["page_only"].get<bool>() ? 1 : 0;
    EXPECT_EQ(page_only, 1);
    for (const auto& c : j["commands"]) {
        if (c["id"] == "copy_link") {
            EXPECT_TRUE(c["page_only"]);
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
        EXPECT_EQ(c["help"], list[k].help);
        EXPECT_EQ(c["separator"], list[k].separator_before);
        EXPECT_EQ(c["browser"], list[k].page_role == PageRole::browser);
        EXPECT_EQ(c["page_only"], list[k].page_role == PageRole::only);
    }
    ASSERT_EQ(j["notes"].size(), help_notes().size());
    EXPECT_EQ(j["notes"][3]["text"], texts::help_drop);
}

}  // namespace
}  // namespace lumira
