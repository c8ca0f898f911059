// The window's commands beyond its fixed controls. One table serves the context menu of the
// picture, the keys and the help window (F1), so that the three never disagree.
#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QWidget;

namespace lumira {

// One item of a command's submenu (a language).
struct Choice {
    QString text;
    bool checked = false;
    std::function<void()> run;
};

struct Command {
    QString text;               // menu text in the chosen language, e.g. "Bild kopieren"
    QKeySequence key;           // empty: reached from the menu only
    QString help;               // one sentence for the help window
    std::function<void()> run;  // what the menu item and the key do
    bool separator_before = false;
    std::string id;  // its entry in the program's command list; empty for one of the window's own
    // When set, the menu shows these as a submenu instead of one item.
    std::function<std::vector<Choice>()> choices;
};

// A line of the help window for input that is no command of its own (keys inside a field,
// the mouse over a diagram).
struct HelpNote {
    QString keys;  // e.g. "↑ / ↓ im Eingabefeld"
    QString text;
};

class Commands {
public:
    void add(Command c) { commands_.push_back(std::move(c)); }
    // The command of the program's command list with this id (its text, key, help and
    // separator), carried out by `run`.
    void add(std::string_view id, std::function<void()> run);
    void add_note(HelpNote n) { notes_.push_back(std::move(n)); }
    // The texts and helps again from the command list, after a switch of language.
    void retranslate();
    const std::vector<Command>& all() const { return commands_; }
    std::vector<Command>& all() { return commands_; }
    const std::vector<HelpNote>& notes() const { return notes_; }

    // Window-wide shortcuts: a focused field still gets its own editing keys (Ctrl+C, Ctrl+V,
    // Ctrl+Z, Ctrl+A …), since a line edit claims those before any shortcut sees them. A key
    // runs its command only when `now` says so (the window holds it back otherwise).
    void bind_keys(QWidget* window, std::function<bool(const QKeySequence&)> now = {}) const;
    void fill_menu(QMenu& menu) const;
    // The command with this menu text, or nullptr (tests and the command line find them so).
    const Command* find(const QString& text) const;

private:
    std::vector<Command> commands_;
    std::vector<HelpNote> notes_;
};

}  // namespace lumira
