#include "window/explore/shape_editor.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

#include "devices/qt_text.h"
#include "language/texts.h"
#include "program/shaping.h"
#include "window/form/entry_field.h"
#include "window/form/main_window.h"
#include "window/view/picture_access.h"

namespace lumira {

ShapeEditor::ShapeEditor(MainWindow& form) : QObject(&form), form_(form), handles_(new QWidget(&form))
{
    handles_->setObjectName("shape_handles");
    // Over the characteristic's square, transparent for the mouse, painting nothing: a
    // stand-in for the keyboard and a screen reader. Hidden while the handles are off, so the
    // tab order is the usual one.
    handles_->setAttribute(Qt::WA_TransparentForMouseEvents);
    handles_->setFocusPolicy(Qt::StrongFocus);
    handles_->setGeometry(15, 25, 320, 320);
    handles_->setAccessibleDescription(qs(texts::note_shape));
    handles_->hide();
    handles_->installEventFilter(this);
    form_.installEventFilter(this);
    // A new picture may come with other values at the focused handle, so its name is formed again.
    connect(&form_, &MainWindow::picture_done, this, [this](bool) { name_focused(); });
    connect(&form_, &MainWindow::language_changed, this, [this] {
        handles_->setAccessibleDescription(qs(texts::note_shape));
        name_focused();
    });
}

void ShapeEditor::toggle()
{
    if (form_.construction_running()) return;
    Program& program = form_.program();
    program.toggle_shaping();
    // Switching in either direction drops a drag under way, so later mouse moves are not taken for
    // it.
    press_y_.reset();
    if (program.state().shaping.on) {
        before_ = QApplication::focusWidget();
        handles_->show();
        program.focus_shape_handle(2);
        handles_->setFocus(Qt::OtherFocusReason);
    } else {
        // Asked before hiding, because Qt takes the focus from a widget as it hides. If the focus
        // was elsewhere, it stays there.
        const bool had_focus = handles_->hasFocus();
        handles_->hide();
        if (had_focus && before_) before_->setFocus(Qt::OtherFocusReason);
    }
    name_focused();
}

void ShapeEditor::undo()
{
    // No step back in the middle of a drag, whose distance is counted from the shape at the press.
    if (form_.construction_running() || dragging()) return;
    form_.program().undo_shape();
}

void ShapeEditor::name_focused()
{
    const ProgramState& s = form_.state();
    const int k = s.shaping.focused;
    const QString name = k >= 0 ? qs(shape_handle_name(s, k)) : qs(texts::shape_handles_name);
    // An unchanged name raises no event, so a redraw does not make a screen reader repeat it.
    if (handles_->accessibleName() == name) return;
    handles_->setAccessibleName(name);
    QAccessibleEvent event(handles_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

bool ShapeEditor::key(QEvent* e)
{
    auto* k = static_cast<QKeyEvent*>(e);
    Program& program = form_.program();
    // A negative index means that no handle is focused; the keys then start from handle 2, the one
    // toggle() chooses.
    const int focused = program.state().shaping.focused < 0 ? 2 : program.state().shaping.focused;
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The choice stops at both ends instead of wrapping round: Left on handle 0 stays on 0.
        const int next = std::clamp(focused + (k->key() == Qt::Key_Left ? -1 : 1), 0, shape_handle_count - 1);
        program.focus_shape_handle(next);
        name_focused();
        form_.access().notice(qs(shape_handle_name(program.state(), next)));
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        program.focus_shape_handle(focused);
        // Only a step that was taken is notified. The key counts as handled either way.
        if (program.step_shape(focused, k->key() == Qt::Key_Up ? 1 : -1, shift))
            form_.access().notice(qs(shape_notice(program.state(), focused)));
        name_focused();
        return true;
    case Qt::Key_Escape:
        program.focus_shape_handle(-1);
        // The pointer is null when nothing had the focus or that widget has since been deleted;
        // the focus then goes to the next widget in the tab order, so that it does not stay
        // trapped here.
        if (before_) before_->setFocus(Qt::OtherFocusReason);
        else handles_->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return true;
    default: return false;
    }
}

bool ShapeEditor::mouse(QEvent* e)
{
    auto* m = static_cast<QMouseEvent*>(e);
    // From window pixels to the picture's client pixels (zoom, and the origin in full screen).
    const WindowPicture& picture = form_.picture_canvas();
    // For example, with the origin at x = 100 and zoom 2, window x = 340 becomes (340 - 100) / 2 =
    // 120.
    const QPointF w = m->position() - QPointF(picture.origin());
    const double x = w.x() / picture.zoom(), y = w.y() / picture.zoom();
    Program& program = form_.program();
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (m->button() != Qt::LeftButton || dragging()) return false;
        std::optional<int> k = shape_handle_at(program.state(), int(std::floor(x)), int(std::floor(y)),
                                                      shape_grab_radius_mouse);
        if (!k) return false;
        if (dynamic_cast<EntryField*>(QApplication::focusWidget())) {
            // The field is left as a press on another control leaves it: its text is checked
            // first. Refused, the focus stays there and no drag begins; taken, the curve may have
            // moved from under the pointer.
            handles_->setFocus(Qt::MouseFocusReason);
            if (QApplication::focusWidget() != handles_ || !program.picture_complete()) return true;
            k = shape_handle_at(program.state(), int(std::floor(x)), int(std::floor(y)), shape_grab_radius_mouse);
            if (!k) return true;
        }
        program.focus_shape_handle(*k);
        program.begin_shape_drag(*k);
        // Also marks the drag as running, since dragging() only asks whether this has a value.
        press_y_ = y;
        return true;
    }
    case QEvent::MouseMove:
        if (!dragging()) return false;
        // The whole distance since the press, not since the last move: pressed at row 100, moves
        // to 103 and 107 send 3 and then 7.
        program.drag_shape(y - *press_y_);
        return true;
    case QEvent::MouseButtonRelease: {
        if (!dragging() || m->button() != Qt::LeftButton) return false;
        // Computed before the reset, which clears the starting row.
        const double rows = y - *press_y_;
        press_y_.reset();
        program.end_shape_drag(rows);
        return true;
    }
    default: return false;
    }
}

bool ShapeEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (!form_.state().shaping.on || form_.construction_running()) return false;
    if (watched == handles_) {
        // Accepting the override makes Qt send the key on as an ordinary KeyPress, which reaches
        // this filter again and goes to key().
        if (e->type() == QEvent::ShortcutOverride) {  // the arrows are the handles', not a shortcut's
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
                key == Qt::Key_Escape) {
                e->accept();
                return true;
            }
        }
        if (e->type() == QEvent::KeyPress) return key(e);
        return false;
    }
    if (watched == &form_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                              e->type() == QEvent::MouseButtonRelease))
        return mouse(e);
    return false;
}

}  // namespace lumira
