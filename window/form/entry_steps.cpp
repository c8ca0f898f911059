// Stepping a field with Up/Down and the mouse wheel, and choosing an example: both end in the
// entry check and the full redraw that a typed value gets.
#include <QRadioButton>
#include <QWheelEvent>

#include "window/form/main_window.h"

namespace lumira {

void EntryField::wheelEvent(QWheelEvent* e)
{
    // Only the field being edited steps; over any other field the wheel does nothing.
    if (!hasFocus()) {
        QLineEdit::wheelEvent(e);
        return;
    }
    wheel_rest_ += e->angleDelta().y();
    const bool large = e->modifiers() & Qt::ShiftModifier;
    while (wheel_rest_ >= 120 || wheel_rest_ <= -120) {  // one notch is 15°, 120 eighths of a degree
        const int direction = wheel_rest_ > 0 ? 1 : -1;
        wheel_rest_ -= 120 * direction;
        form_.e_step(*this, direction, large);
    }
    e->accept();
}

void MainWindow::e_step(EntryField& field, int direction, bool large)
{
    if (checking_ || boxes_open_ > 0 || constructing_) return;
    const std::optional<std::string> text =
        Program::step_text(field.field(), field.text().toStdString(), direction, large);
    if (!text) return;  // refused text in the field, or a step out of range: nothing happens
    field.setText(QString::fromStdString(*text));
    handle([&] { check_input(field); });
}

void MainWindow::choose_example(const Example& example)
{
    if (checking_ || boxes_open_ > 0 || constructing_) return;
    program_->choose_example(example);
}

}  // namespace lumira
