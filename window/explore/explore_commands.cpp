#include "window/explore/explore_commands.h"

#include "window/form/main_window.h"
#include "window/commands/commands.h"
#include "window/explore/instant_overlay.h"
#include "program/examples.h"
#include "window/explore/spectrum_window.h"
#include "window/explore/sweep_window.h"

namespace lumira {

void add_explore_commands(MainWindow& form, Commands& commands)
{
    commands.add("spectrum", [&form] {
        if (!form.construction_running()) SpectrumWindow::open(form);
    });
    commands.add("overlay", [&form] { form.overlay().start_keyboard(); });
    commands.add("sweep", [&form] {
        if (!form.construction_running()) SweepWindow::open(form);
    });
    int i = 0;
    for (const Example& e : examples())
        commands.add("example." + std::to_string(i++), [&form, &e] { form.choose_example(e); });
}

}  // namespace lumira
