#include "window/explore/explore_commands.h"

#include "devices/qt_text.h"
#include "language/texts.h"
#include "window/view/picture_access.h"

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
    // The reference to compare with; not while the construction draws over the picture. The
    // picture's results stay as they were, so the notification says what was done.
    commands.add("keep_reference", [&form] {
        if (form.construction_running()) return;
        const int faults = form.program().faults();
        form.program().keep_reference();
        if (form.program().faults() == faults) form.access().access().announce(qs(texts::reference_kept));
    });
    commands.add("clear_reference", [&form] {
        if (form.construction_running() || !form.program().reference()) return;
        form.program().clear_reference();
        form.access().access().announce(qs(texts::reference_cleared));
    });
    int i = 0;
    for (const Example& e : examples())
        commands.add("example." + std::to_string(i++), [&form, &e] { form.choose_example(e); });
}

}  // namespace lumira
