// "Kennlinie formen" in the window (F9): the mouse drags a handle on the main picture, and a
// focusable stand-in for the five handles (it paints nothing; the rings are in the picture)
// takes the keys: ← / → choose the handle, ↑ / ↓ move it by a grid step (Shift: ten), Escape
// gives the focus back. Its accessible name is the focused handle's voltage and current; after
// a key step the notification says that and the results. Every decision is the core's
// (program/shaping.h, Program); Ctrl+Z outside the fields takes a step back.
#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QEvent;
class QWidget;

namespace lumira {

class MainWindow;

class ShapeEditor final : public QObject {
public:
    explicit ShapeEditor(MainWindow& form);

    // F9: the handles shown (the stand-in focused, the middle handle first) or hidden.
    void toggle();
    // Ctrl+Z outside a field and the menu item: the last step back, if there is one.
    void undo();
    // The stand-in that holds the keyboard focus for the handles (hidden while they are off).
    QWidget& handles() const { return *handles_; }
    bool dragging() const { return press_y_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool mouse(QEvent* e);
    bool key(QEvent* e);
    void name_focused();

    MainWindow& form_;
    QWidget* handles_;
    QPointer<QWidget> before_;   // where the focus was when F9 took it
    std::optional<double> press_y_;  // client row where the drag began
};

}  // namespace lumira
