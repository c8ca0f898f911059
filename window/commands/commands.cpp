#include "devices/qt_text.h"
#include "window/commands/commands.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "program/command_list.h"

namespace lumira {

void Commands::add(std::string_view id, std::function<void()> run)
{
    const CommandEntry* entry = find_command(id);
    if (!entry) throw std::logic_error("no command " + std::string(id));
    add({QString::fromStdString(entry->text), QKeySequence::fromString(QString::fromStdString(portable_key_text(entry->key))),
         QString::fromStdString(entry->help), std::move(run), entry->separator_before, std::string(id), {}});
}

void Commands::retranslate()
{
    for (Command& c : commands_)
        if (const CommandEntry* entry = c.id.empty() ? nullptr : find_command(c.id)) {
            c.text = QString::fromStdString(entry->text);
            c.help = QString::fromStdString(entry->help);
        }
    notes_.clear();
    for (const HelpNoteEntry& n : help_notes())
        notes_.push_back({qs(n.keys), qs(n.text)});
}

void Commands::bind_keys(QWidget* window, std::function<bool(const QKeySequence&)> now) const
{
    for (const Command& c : commands_) {
        if (c.key.isEmpty()) continue;
        auto* shortcut = new QShortcut(c.key, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, [run = c.run, key = c.key, now] {
            if (!now || now(key)) run();
        });
    }
}

void Commands::fill_menu(QMenu& menu) const
{
    for (const Command& c : commands_) {
        if (c.separator_before) menu.addSeparator();
        if (c.choices) {
            QMenu* sub = menu.addMenu(c.text);
            for (const Choice& choice : c.choices()) {
                QAction* a = sub->addAction(choice.text);
                a->setCheckable(true);
                a->setChecked(choice.checked);
                QObject::connect(a, &QAction::triggered, &menu, choice.run);
            }
            continue;
        }
        QAction* a = menu.addAction(c.text);
        a->setShortcut(c.key);  // shown beside the text; the window's shortcut does the work
        a->setShortcutVisibleInContextMenu(true);
        QObject::connect(a, &QAction::triggered, &menu, c.run);
    }
}

const Command* Commands::find(const QString& text) const
{
    for (const Command& c : commands_)
        if (c.text == text) return &c;
    return nullptr;
}

}  // namespace lumira
