// The construction that follows the mouse: the instant t under the pointer (over u(t) or the
// time axis of i(t)) drawn at once, as one instant of the point-by-point construction. It is
// drawn on a copy of the kept picture and shown instead of it, never into it; leaving the
// squares, any change of the picture or Escape removes it. F3 leads t by the keyboard.
#pragma once

#include <QImage>
#include <QObject>

#include <optional>

class QEvent;

namespace lumira {

class MainWindow;

class InstantOverlay final : public QObject {
public:
    explicit InstantOverlay(MainWindow& form);
    ~InstantOverlay() override;

    // What paintEvent shows: the overlay while it belongs to this picture, else the picture.
    const QImage& shown(const QImage& picture) const;

    // Draws the instant at `offset` pixels (0 … 320) into the period over the current picture;
    // nothing while the construction runs or when the last redraw left no usable scales.
    void show_at(int offset);
    void hide();
    bool visible() const;
    std::optional<int> offset() const { return offset_; }

    // Keyboard mode: ← / → move t by T/64, with Shift by T/8, Escape leaves.
    void start_keyboard();
    bool keyboard_mode() const { return keyboard_; }

    // The offset of t under a point of the client area, if it lies over u(t) or i(t).
    static std::optional<int> offset_at(int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void stop_keyboard();
    bool key(QEvent* e);

    MainWindow& form_;
    QImage image_;
    unsigned generation_ = 0;  // the picture generation the overlay was drawn on
    std::optional<int> offset_;
    bool keyboard_ = false;
    bool picture_complete_ = true;  // the last redraw completed
};

}  // namespace lumira
