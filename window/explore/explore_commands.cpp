#include "window/explore/explore_commands.h"

#include "window/form/main_window.h"
#include "window/commands/commands.h"
#include "window/explore/instant_overlay.h"
#include "model/examples.h"
#include "model/texts.h"
#include "window/explore/spectrum_window.h"

namespace lumira {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void add_explore_commands(MainWindow& form, Commands& commands)
{
    commands.add({qs(texts::menu_spectrum), QKeySequence(Qt::Key_F2), qs(texts::help_spectrum),
                  [&form] {
                      if (!form.construction_running()) SpectrumWindow::open(form);
                  },
                  true});
    commands.add({qs(texts::menu_overlay), QKeySequence(Qt::Key_F3), qs(texts::help_overlay),
                  [&form] { form.overlay().start_keyboard(); }});
    bool first = true;
    for (const Example& e : examples()) {
        commands.add({qs(texts::menu_example_prefix) + qs(e.name), QKeySequence(), qs(e.sentence),
                      [&form, &e] { form.choose_example(e); }, first});
        first = false;
    }
    commands.add_note({qs(texts::note_step_keys), qs(texts::note_step)});
    commands.add_note({qs(texts::note_overlay_keys), qs(texts::note_overlay)});
    commands.add_note({qs(texts::note_stop_keys), qs(texts::note_stop)});
}

}  // namespace lumira
