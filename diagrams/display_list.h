// The current picture as a display list: the operations that drew it, each with the canvas
// state it ran in, so that it can be drawn again at another scale or on another device.
#pragma once

#include <string_view>
#include <vector>

#include "recording_canvas.h"

namespace lumira {

// Draws the logged operations onto target in order, each with the state it was logged with.
// Pauses draw nothing. The target's own state and position afterwards are those of the last one.
void replay(const std::vector<Op>& ops, Canvas& target);

// A recording canvas that also draws every operation through onto a device canvas (when one
// is set) and measures texts with it, so that the log holds the positions the device gave.
//
// The list holds what is visible: an operation that covers the whole client area with an
// opaque colour (the background repaint, or a solid rectangle over the client area, as the
// clearing of a redraw draws it) hides everything before it, so the list starts again with it.
class DisplayList : public RecordingCanvas {
public:
    explicit DisplayList(Canvas* device = nullptr) : device_(device) {}

    // The canvas later operations are drawn through onto (null: record only). Nothing is
    // replayed; the caller replays ops() onto a new device when it wants the picture there.
    void set_device(Canvas* device) { device_ = device; }
    Canvas* device() const { return device_; }

    int text_width(std::string_view s) const override;

protected:
    void draw_background(Colour window) override;
    void draw_label(int x, int y, std::string_view s, Colour font) override;
    void on_move(int x, int y) override;
    void draw_line(int x1, int y1, int x2, int y2) override;
    void draw_text(int x, int y, std::string_view s) override;
    void draw_rectangle(int x1, int y1, int x2, int y2) override;
    void draw_ellipse(int x1, int y1, int x2, int y2) override;

private:
    // The device with this canvas's pen, brush and font colour.
    Canvas& synced_device();

    Canvas* device_;
};

// Draws one logged operation onto target with the state it was logged with.
void replay_op(const Op& op, Canvas& target);

}  // namespace lumira
