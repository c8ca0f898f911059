#include "devices/qt_text.h"
#include "window/commands/command_table.h"

#include <QPointer>

#include <algorithm>

#include "window/form/main_window.h"
#include "window/commands/commands.h"
#include "window/export/export_commands.h"
#include "window/exercise/sheets_dialog.h"
#include "window/fit/fit_dialog.h"
#include "window/view/zoom.h"
#include "window/explore/explore_commands.h"
#include "window/explore/shape_editor.h"
#include "window/exercise/teaching_window.h"
#include "window/commands/help_window.h"
#include "window/scenario/scenario_commands.h"
#include "window/commands/language_commands.h"
#include "language/texts.h"
#include "program/command_list.h"

namespace lumira {

namespace {

void add_help_commands(MainWindow& form, Commands& commands)
{
    commands.add("help", [&form, &commands] {
        static QPointer<HelpWindow> window;
        if (!window) {
            window = new HelpWindow(commands, &form);
            window->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(&form, &MainWindow::language_changed, window, [&commands] { window->show_texts(commands); });
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}

// F6, the teaching mode: in the menu right after the explore commands' F3, as in the list.
void add_teaching_commands(MainWindow& form, Commands& commands)
{
    commands.add("teaching", [&form] { TeachingWindow::toggle(form); });
    std::vector<Command>& all = commands.all();
    const auto overlay = std::find_if(all.begin(), all.end(), [](const Command& c) { return c.id == "overlay"; });
    if (overlay != all.end()) std::rotate(overlay + 1, all.end() - 1, all.end());
}

// F9 and its step back, right after the reference's Shift+F8 as in the list.
void add_shape_commands(MainWindow& form, Commands& commands)
{
    commands.add("shape", [&form] { form.shaper().toggle(); });
    commands.add("shape_undo", [&form] { form.shaper().undo(); });
    std::vector<Command>& all = commands.all();
    const auto before = std::find_if(all.begin(), all.end(), [](const Command& c) { return c.id == "clear_reference"; });
    if (before != all.end()) std::rotate(before + 1, all.end() - 2, all.end());
}

}  // namespace

void install_commands(MainWindow& form, Commands& commands)
{
    // Each feature adds its commands here, in the order of the menu; help comes last.
    add_export_commands(form, commands);
    add_sheets_commands(form, commands);
    add_fit_commands(form, commands);
    add_zoom_commands(form, commands);
    add_explore_commands(form, commands);
    add_teaching_commands(form, commands);
    add_shape_commands(form, commands);
    add_scenario_commands(form, commands);
    add_language_commands(form, commands);
    add_help_commands(form, commands);
    commands.retranslate();  // the help's notes
}

}  // namespace lumira
