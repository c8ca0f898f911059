// The language of the window's texts: chosen at start (--lang, the remembered choice, the
// system's preferences), switched from the menu at once, remembered for the next start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumira {

class Commands;
class MainWindow;

// The language a start uses: `option` (from --lang) before the remembered choice before the
// system's preferences. Call after the application object exists (the settings need it).
std::string start_language(const std::optional<std::string>& option);

// Makes `code` the language of every text, Qt's own dialogs included; no window is touched.
void use_language(std::string_view code);

// Switches to `code`: texts, Qt's dialogs, the window's controls, menu, help and picture;
// remembered for the next start. The values, fields and flags stay as they are.
void switch_language(MainWindow& form, std::string_view code);

// "Sprache / Language" with the languages as its submenu.
void add_language_commands(MainWindow& form, Commands& commands);

}  // namespace lumira
