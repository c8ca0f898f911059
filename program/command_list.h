// The commands beyond the fixed controls as a toolkit-free table: what the desktop's context
// menu, its keys and its help window show, in the order of the menu, and what the browser
// page builds its menu and help from. The texts come from language/texts.h; a shell adds only
// what each command does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "language/text.h"

namespace lumira {

// A key with its modifiers. `name` is the key as Qt's portable text names it ("C", "F1", "+",
// "-", "0"); empty for a command reached from the menu only.
struct KeyChord {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    std::string_view name;

    bool empty() const { return name.empty(); }
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// The key as the help shows it in German: "Strg+Umschalt+C", "F1"; empty for none.
std::string key_text(const KeyChord& key);
// The key in Qt's portable text ("Ctrl+Shift+C"), for QKeySequence::fromString.
std::string portable_key_text(const KeyChord& key);

// Who carries out a command in a browser.
enum class PageRole {
    page,     // the page does it, with page_key
    browser,  // the browser's own command with the same key does it (zoom, full screen)
    only,     // the page alone has it (the link with the state); the desktop's menu and help do not
    desktop,  // the desktop alone has it (the exercise sheets' dialog); the page's list leaves it out
};

struct CommandEntry {
    std::string id;     // stable name: "copy_picture", "example.2", "help"
    std::string text;   // German menu text
    KeyChord key;       // the desktop's key
    std::string help;   // one German sentence for the help
    bool separator_before = false;
    // The page's key: the desktop's, or another where the browser keeps that one for itself
    // (Ctrl+Shift+W closes a browser window).
    KeyChord page_key;
    PageRole page_role = PageRole::page;
    // The page's help sentence where the page does the command its own way (a download for a
    // file dialog, a panel for a window); empty: `help`.
    std::string page_help;
};

// A line of the help for input that is no command of its own (keys inside a field, the
// mouse over a diagram, a dropped file).
struct HelpNoteEntry {
    std::string keys;
    std::string text;  // a control it names is quoted with that control's own caption
};

// Every command, in the order of the desktop's menu: export, zoom, explore (spectrum, the
// construction following the mouse, the examples), scenario files, the language, help last.
// Its texts are those of the language chosen now; a reference is valid until the next switch.
const std::vector<CommandEntry>& command_list();
// The commands of the desktop: the list without those only the page has.
std::vector<CommandEntry> desktop_commands();
// The help's notes, in the order of the desktop's help, in the language chosen now.
std::vector<HelpNoteEntry> help_notes();
// The page's help notes: the same, each as the page has it (a panel, a page to drop on, a phone).
std::vector<HelpNoteEntry> page_help_notes();
// The command with this id, or nullptr.
const CommandEntry* find_command(std::string_view id);

// The list as one JSON object for the page, the desktop's own commands left out: {"title",
// "purpose", "commands": [{"id", "text", "key", "page_key": {"ctrl", "shift", "alt", "name"}, "page_key_text", "help" (the page's), "separator",
// "browser", "page_only"}], "notes": [{"keys", "text"}] (the page's), "languages": [{"code", "name",
// "current"}]}.
std::string command_list_json();
// The languages for the page: [{"code", "name", "current"}], German first.
std::string languages_json();

}  // namespace lumira
