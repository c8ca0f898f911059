#include "window/export/render_window.h"

#include "window/form/main_window.h"
#include "window/export/picture_export.h"

namespace lumira {

namespace {

// Records each box and answers it at once.
class QuietBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon, const QString&, const QString& text) override { texts.append(text); }
    QStringList texts;
};

// Builds the window off screen, runs the redraw and the construction, and hands it to use.
template <class Use>
auto with_rendered_window(const ProgramState& state, bool construction, QStringList* messages, Use&& use)
{
    QuietBoxes boxes;
    FormServices services;
    services.boxes = &boxes;
    services.screen = ScreenInfo{};  // a 1024 × 768 screen at 96 dpi: no notes
    services.on_screen = false;
    MainWindow form(services, state);  // at 100 %: a picture at another scale is the export's
    if (state.drive_item != 0) {
        boxes.texts.clear();  // only the redraw of the asked-for state counts
        form.select_drive(state.drive_item);
    }
    if (construction && boxes.texts.isEmpty()) {  // a failed redraw leaves no scales to construct on
        form.set_pause([](int) {});
        form.B_linienClick();
    }
    if (messages) *messages = boxes.texts;
    return use(form);
}

}  // namespace

QImage render_window(const ProgramState& state, bool construction, QStringList* messages)
{
    return with_rendered_window(state, construction, messages, [](MainWindow& form) {
        return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    });
}

std::optional<QString> render_window_to_file(const ProgramState& state, bool construction, double zoom,
                                             const QString& path, QStringList* messages)
{
    return with_rendered_window(state, construction, messages, [&](MainWindow& form) {
        return save_picture(form, path, zoom);
    });
}

}  // namespace lumira
