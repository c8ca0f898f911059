#include "window/form/entry_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

#include "window/form/main_window.h"

namespace lumira {

EntryField::EntryField(MainWindow& form, Field field, QWidget* parent) : QLineEdit(parent), form_(form), field_(field) {}

void EntryField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // By the keyboard or a programmatic focus change the whole text is selected, so that
    // typing replaces the old value; a mouse press places the cursor instead.
    // Coming back from a context menu or from another application is no entering of the
    // field: the user's own selection stays.
    switch (e->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        break;
    default:
        selectAll();
    }
}

void EntryField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    form_.e_exit(*this, e->reason());
}

void EntryField::keyPressEvent(QKeyEvent* e)
{
    const bool only_shift = (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && only_shift) {
        form_.e_step(*this, e->key() == Qt::Key_Up ? 1 : -1, e->modifiers() & Qt::ShiftModifier);
        e->accept();
        return;
    }
    if (form_.e_key(*this, e->key())) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void EntryField::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    QLineEdit::mousePressEvent(e);
}

void EntryField::mouseDoubleClickEvent(QMouseEvent* e)
{
    pressed_ = true;
    QLineEdit::mouseDoubleClickEvent(e);
}

void EntryField::mouseReleaseEvent(QMouseEvent* e)
{
    // The press that left another field may have ended there (a refusal or a fault): its
    // release is no click into this field.
    const bool pressed = std::exchange(pressed_, false);
    QLineEdit::mouseReleaseEvent(e);
    if (pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) form_.e_click(*this);
}

}  // namespace lumira
