#include "command_list.h"

#include <nlohmann/json.hpp>

#include "language/catalogue.h"
#include "program/examples.h"
#include "language/filled.h"
#include "language/texts.h"

namespace lumira {

namespace {

std::string chord_text(const KeyChord& key, std::string_view ctrl, std::string_view shift, std::string_view alt)
{
    if (key.empty()) return {};
    std::string s;
    for (const auto& [on, name] : {std::pair{key.ctrl, ctrl}, std::pair{key.shift, shift}, std::pair{key.alt, alt}})
        if (on) (s += name) += '+';
    return s += key.name;
}

CommandEntry entry(std::string id, std::string_view text, KeyChord key, std::string_view help, bool separator = false)
{
    return {std::move(id), std::string(text), key, std::string(help), separator, key, PageRole::page, {}};
}

std::vector<CommandEntry> make_list()
{
    constexpr KeyChord none{};
    std::vector<CommandEntry> list;
    // Export (window/export_commands.cpp). The browser keeps Ctrl+Shift+C (inspector) and
    // Ctrl+Shift+W (closes the window); the page takes Ctrl+Alt instead.
    list.push_back(entry("copy_picture", texts::menu_copy_picture, {true, true, false, "C"}, texts::help_copy_picture));
    list.back().page_key = {true, false, true, "C"};
    list.back().page_help = texts::web_help_copy_picture;
    list.push_back(entry("copy_values", texts::menu_copy_values, {true, true, false, "W"}, texts::help_copy_values));
    list.back().page_key = {true, false, true, "W"};
    list.push_back(
        entry("save_picture", texts::menu_save_picture, {true, true, false, "S"}, texts::help_save_picture, true));
    list.back().page_help = texts::web_help_save_picture;
    list.push_back(entry("save_values", texts::menu_save_values, {true, true, false, "E"}, texts::help_save_values));
    list.push_back(entry("print", texts::menu_print, {true, false, false, "P"}, texts::help_print));
    list.back().page_help = texts::web_help_print;
    // The exercise sheets (window/exercise/sheets_dialog.cpp): the PDFs need the Qt side.
    list.push_back(entry("sheets", texts::menu_sheets, none, texts::help_sheets));
    list.back().page_role = PageRole::desktop;
    // The characteristic from measured points (window/fit/fit_dialog.cpp): the desktop's dialog.
    list.push_back(entry("fit", texts::menu_fit, none, texts::help_fit));
    list.back().page_role = PageRole::desktop;
    // Zoom (window/zoom.cpp): in a browser its own zoom and full screen.
    list.push_back(entry("zoom_in", texts::menu_zoom_in, {true, false, false, "+"}, texts::help_zoom_in, true));
    list.push_back(entry("zoom_out", texts::menu_zoom_out, {true, false, false, "-"}, texts::help_zoom_out));
    list.push_back(entry("zoom_reset", texts::menu_zoom_reset, {true, false, false, "0"}, texts::help_zoom_reset));
    list.push_back(entry("full_screen", texts::menu_full_screen, {false, false, false, "F11"}, texts::help_full_screen));
    for (std::size_t k = list.size() - 4; k < list.size(); ++k) {
        list[k].page_role = PageRole::browser;
        list[k].page_help = texts::web_help_browser;
    }
    // Explore (window/explore_commands.cpp).
    list.push_back(entry("spectrum", texts::menu_spectrum, {false, false, false, "F2"}, texts::help_spectrum, true));
    list.back().page_help = texts::web_help_spectrum;
    list.push_back(entry("overlay", texts::menu_overlay, {false, false, false, "F3"}, texts::help_overlay));
    // The teaching mode (window/exercise/teaching_window.cpp, web/teaching.js).
    list.push_back(entry("teaching", texts::menu_teaching, {false, false, false, "F6"}, texts::help_teaching));
    // The result against a parameter (window/explore/sweep_window.cpp, web/sweep.js).
    list.push_back(entry("sweep", texts::menu_sweep, {false, false, false, "F7"}, texts::help_sweep));
    list.back().page_help = texts::web_help_sweep;
    // The reference to compare with (Program::keep_reference; window/explore/explore_commands.cpp,
    // web/reference.js).
    list.push_back(entry("keep_reference", texts::menu_keep_reference, {false, false, false, "F8"}, texts::help_keep_reference));
    list.push_back(entry("clear_reference", texts::menu_clear_reference, {false, true, false, "F8"}, texts::help_clear_reference));
    // Shaping the characteristic by its handles (window/explore/shape_editor.cpp, web/explore.js);
    // the window's step back is Ctrl+Z outside the fields, which keep their own; the page's is
    // the browser's Back.
    list.push_back(entry("shape", texts::menu_shape, {false, false, false, "F9"}, texts::help_shape));
    list.back().page_help = texts::web_help_shape;
    list.push_back(entry("shape_undo", texts::menu_shape_undo, {true, false, false, "Z"}, texts::help_shape_undo));
    list.back().page_role = PageRole::desktop;
    int k = 0;
    for (const Example& e : examples()) {
        list.push_back(entry("example." + std::to_string(k), std::string(texts::menu_example_prefix) + std::string(e.name),
                             none, e.sentence, k == 0));
        ++k;
    }
    // Scenario files (window/scenario_commands.cpp).
    list.push_back(entry("open", texts::menu_open, {true, false, false, "O"}, texts::help_open));
    list.push_back(entry("save", texts::menu_save, {true, false, false, "S"}, texts::help_save));
    // The page's address with the state (web/link.js); a window has no address to give.
    list.push_back(entry("copy_link", texts::menu_copy_link, none, texts::help_copy_link));
    list.back().page_role = PageRole::only;
    // The same address handed to the device's share sheet, where the browser has one.
    list.push_back(entry("share_link", texts::menu_share_link, none, texts::help_share_link));
    list.back().page_role = PageRole::only;
    // A page's address opened in the window (window/scenario/scenario_commands.cpp); the page
    // opens its own.
    list.push_back(entry("open_link", texts::menu_open_link, {true, false, false, "L"},
                         filled(texts::help_open_link, {texts::menu_copy_link, texts::menu_teaching})));
    list.back().page_role = PageRole::desktop;
    // The language of the texts: the shells offer languages() under this one item.
    list.push_back(entry("language", texts::menu_language, none, texts::help_language, true));
    // Help (window/command_table.cpp).
    list.push_back(entry("help", texts::menu_help, {false, false, false, "F1"}, texts::help_help, true));
    return list;
}

// The languages to choose from, the current one marked: built once for both lists that carry
// it (a parse of its text would bring a second JSON reader into the page).
nlohmann::json language_list()
{
    nlohmann::json list = nlohmann::json::array();
    for (const Language& l : languages())
        list.push_back({{"code", l.code}, {"name", l.name}, {"current", l.code == current_language()}});
    return list;
}

nlohmann::json chord_json(const KeyChord& key)
{
    return {{"ctrl", key.ctrl}, {"shift", key.shift}, {"alt", key.alt}, {"name", std::string(key.name)}};
}

}  // namespace

std::string key_text(const KeyChord& key) { return chord_text(key, texts::key_ctrl, texts::key_shift, texts::key_alt); }

std::string portable_key_text(const KeyChord& key) { return chord_text(key, "Ctrl", "Shift", "Alt"); }

const std::vector<CommandEntry>& command_list()
{
    // Built again after a switch of language, since the entries hold their texts.
    static std::string built_for;
    static std::vector<CommandEntry> list;
    if (list.empty() || built_for != current_language()) {
        list = make_list();
        built_for = current_language();
    }
    return list;
}

std::vector<CommandEntry> desktop_commands()
{
    std::vector<CommandEntry> list;
    for (const CommandEntry& c : command_list())
        if (c.page_role != PageRole::only) list.push_back(c);
    return list;
}

std::vector<HelpNoteEntry> help_notes()
{
    // The controls the notes name, by their captions in the language chosen now.
    const std::string_view db = texts::spectrum_db_switch, listen = texts::sound_listen,
                           fundamental = texts::sound_fundamental;
    return {
        {std::string(texts::note_step_keys), std::string(texts::note_step)},
        {std::string(texts::note_overlay_keys), std::string(texts::note_overlay)},
        {std::string(texts::note_shape_keys), std::string(texts::note_shape)},
        {std::string(texts::note_stop_keys), std::string(texts::note_stop)},
        {std::string(texts::note_menu_keys), std::string(texts::note_menu)},
        {std::string(texts::help_drop_keys), std::string(texts::help_drop)},
        {std::string(texts::note_power_keys), filled(texts::note_power, {db})},
        {std::string(texts::note_spectrum_keys), filled(texts::note_spectrum, {db, listen, fundamental})},
    };
}

std::vector<HelpNoteEntry> page_help_notes()
{
    const std::string_view db = texts::spectrum_db_switch, listen = texts::sound_listen,
                           fundamental = texts::sound_fundamental;
    return {
        {std::string(texts::note_step_keys), std::string(texts::note_step)},
        {std::string(texts::web_note_typing_keys), std::string(texts::web_note_typing)},
        {std::string(texts::note_overlay_keys), std::string(texts::note_overlay)},
        {std::string(texts::note_shape_keys), std::string(texts::note_shape)},
        {std::string(texts::web_note_stop_keys), std::string(texts::web_note_stop)},
        {std::string(texts::web_help_drop_keys), filled(texts::web_help_drop, {texts::menu_open})},
        {std::string(texts::note_power_keys), filled(texts::note_power, {db})},
        {std::string(texts::web_note_spectrum_keys), filled(texts::web_note_spectrum, {db, listen, fundamental})},
    };
}

const CommandEntry* find_command(std::string_view id)
{
    for (const CommandEntry& c : command_list())
        if (c.id == id) return &c;
    return nullptr;
}

std::string command_list_json()
{
    nlohmann::json commands = nlohmann::json::array();
    for (const CommandEntry& c : command_list()) {
        if (c.page_role == PageRole::desktop) continue;
        commands.push_back({{"id", c.id},
                            {"text", c.text},
                            {"key", key_text(c.key)},
                            {"page_key", chord_json(c.page_key)},
                            {"page_key_text", key_text(c.page_key)},
                            {"help", c.page_help.empty() ? c.help : c.page_help},
                            {"separator", c.separator_before},
                            {"browser", c.page_role == PageRole::browser},
                            {"page_only", c.page_role == PageRole::only}});
    }
    nlohmann::json notes = nlohmann::json::array();
    for (const HelpNoteEntry& n : page_help_notes()) notes.push_back({{"keys", n.keys}, {"text", n.text}});
    const nlohmann::json all = {{"title", texts::help_title.str()},
                                {"purpose", texts::help_purpose.str()},
                                {"commands", commands},
                                {"notes", notes},
                                {"languages", language_list()}};
    return all.dump();
}

std::string languages_json() { return language_list().dump(); }

}  // namespace lumira
