// The canvas of the browser page: the drawing procedures draw through it into a <canvas>
// element, whose 2D context the page has scaled by devicePixelRatio, so every coordinate here
// is a CSS pixel of the 1010 × 713 client area and the picture stays sharp on any screen.
//
// Pixel rules as on the desktop: 1-px lines, solid and dotted, are an integer Bresenham
// (end pixel left out, the dot phase carried across a polyline), sent as runs of filled
// pixels; odd-width pens fill the pixels whose centres lie within half the width of the
// segment (round caps and joins), even widths are the browser's round-capped strokes; Rectangle and Ellipse cover x1 … x2 − 1,
// y1 … y2 − 1; text has the top-left corner of its cell at (x, y).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/line_pixels.h"

namespace lumira::web {

inline constexpr int client_width = 1010;
inline constexpr int client_height = 713;

class WebCanvas final : public Canvas {
public:
    // Draws onto the page script's target: 0 the picture, any other a canvas it registered.
    explicit WebCanvas(int target = 0) : target_(target) {}

    int text_width(std::string_view s) const override;

    // Sends what is drawn so far to the browser. Pixel runs, dotted runs and wide segments wait
    // in one list in drawing order; text and the rest flush it first, so the order of drawing
    // and overdrawing holds.
    void flush();

protected:
    void draw_background(Colour window) override;
    void draw_label(int x, int y, std::string_view s, Colour font) override;
    void on_move(int x, int y) override;
    void draw_line(int x1, int y1, int x2, int y2) override;
    void draw_text(int x, int y, std::string_view s) override;
    void draw_rectangle(int x1, int y1, int x2, int y2) override;
    void draw_ellipse(int x1, int y1, int x2, int y2) override;

private:
    void thin_line(int x1, int y1, int x2, int y2, bool dotted);
    void capsule(int x1, int y1, int x2, int y2, double r, Colour c);
    void span(std::int64_t y, std::int64_t x0, std::int64_t x1, Colour c);
    void end_spans();
    void pixel(std::int64_t x, std::int64_t y, Colour c);
    void end_run();
    void fill_box(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Colour c);
    void record(std::int32_t kind, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, Colour colour,
                int width = 1);

    // Drawing waiting to be sent, seven numbers a record: kind, four coordinates, colour, width.
    // Kinds: 0 a box (x, y, width, height), 1 and 2 a dotted row or column (x, y, number of
    // dots, every second pixel), 3 a round-capped segment of a wide pen (x1, y1, x2, y2).
    int target_;
    std::vector<std::int32_t> records_;
    // Runs of wide strokes being merged, one per row, all of one colour.
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> spans_;
    Colour span_colour_ = 0;
    // The run being grown pixel by pixel (a row or a column of one colour).
    bool run_open_ = false;
    std::int64_t run_x0_ = 0, run_y0_ = 0, run_x1_ = 0, run_y1_ = 0;
    Colour run_colour_ = 0;

    // The last measured text: TextOut asks for the width of what it has just drawn.
    mutable std::string last_text_;
    mutable int last_width_ = 0;

    DotPhase dots_;  // carried across the LineTo calls of a dotted polyline
};

}  // namespace lumira::web
