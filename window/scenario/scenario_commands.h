// Scenario files in the window: the commands Öffnen … and Speichern unter …, the file given
// at start, and a file dropped onto the window. All of them share the two functions below.
// Beside them, a page's address (Link öffnen …, or given at start) opens as the page opens it.
#pragma once

#include <QString>

namespace lumira {

class Commands;
class MainWindow;
enum class LinkOpening;

// Adds the two commands to the table and lets the window accept dropped scenario files.
void add_scenario_commands(MainWindow& form, Commands& commands);

// Opens a scenario file: every value is checked first, and only when all are accepted does the
// state change (fields rewritten, whole picture redrawn). Otherwise one message box names the
// file, the key and the reason, and nothing changes. True when the state was taken.
bool open_scenario_file(MainWindow& form, const QString& path);

// Opens a page's address or its fragment as the page opens it (Program::open_link): the state,
// a variant, an exercise in the teaching mode; refused, one box, and the defaults at start or
// else nothing changed. True when taken.
bool open_link_address(MainWindow& form, const QString& address, LinkOpening when);

// Whether a start argument is a page's address rather than a file: http://, https://, file://
// or a fragment starting with '#'.
bool is_address_argument(const QString& argument);

// Saves the window's state atomically (files/atomic_file.h): the old file stays as it was
// unless the new one was written completely. A failure shows one message box. True when saved.
bool save_scenario_file(MainWindow& form, const QString& path);

}  // namespace lumira
