// A canvas that rasterises nothing and logs every operation, for exact drawing tests.
//
// Text width rule: 6 pixels per UTF-8 code point ("ä" counts once), so positions after
// TextOut are deterministic and independent of any font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace lumira {

enum class OpKind {
    move,        // MoveTo: (x1, y1) the target
    line,        // LineTo: (x1, y1) the position before, (x2, y2) the target
    text,        // TextOut: (x1, y1) the top-left corner, text
    rectangle,   // Rectangle: (x1, y1, x2, y2)
    ellipse,     // Ellipse: (x1, y1, x2, y2)
    background,  // the system repaint of the background: colour
    label,       // the system repaint of a static label: (x1, y1), text, colour
    pause,       // a pause noted by a test's Pause function: x1 = milliseconds
};

struct Op {
    OpKind kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    Colour colour = 0;   // background and label only
    CanvasState state;   // the canvas state in force when the operation ran
};

class RecordingCanvas : public Canvas {
public:
    int text_width(std::string_view s) const override;

    const std::vector<Op>& ops() const { return ops_; }
    void clear_log() { ops_.clear(); }

    // Notes a pause in the log, so that tests see it in order with the strokes.
    void record_pause(int ms);

    // The operations of one kind, in order.
    std::vector<Op> of_kind(OpKind kind) const;
    // The first text operation with exactly this text, or nullptr.
    const Op* find_text(std::string_view s) const;
    // Every line segment drawn as (from, to); MoveTo is not listed.
    std::vector<Op> lines() const { return of_kind(OpKind::line); }

protected:
    void draw_background(Colour window) override;
    void draw_label(int x, int y, std::string_view s, Colour font) override;
    void on_move(int x, int y) override;
    void draw_line(int x1, int y1, int x2, int y2) override;
    void draw_text(int x, int y, std::string_view s) override;
    void draw_rectangle(int x1, int y1, int x2, int y2) override;
    void draw_ellipse(int x1, int y1, int x2, int y2) override;

private:
    void log(OpKind kind, int x1, int y1, int x2, int y2, std::string_view s = {}, Colour colour = 0);

    std::vector<Op> ops_;
};

// Number of UTF-8 code points of s (continuation bytes are not counted).
int code_points(std::string_view s);

}  // namespace lumira
