// The canvas that writes an SVG 1.1 document, toolkit-free: for the browser page's download and
// for any caller without a paint device. Coordinates are logical pixels of a width × height area
// (the client area, the spectrum picture); the document's viewBox is that area.
//
// Meaning of each operation, as on the painter canvas at scale 1: a logical pixel (x, y) is the
// box [x, x+1) × [y, y+1). A 1-px line runs through the centres of its pixels, the end pixel left
// out (the path starts and ends half a step before the centres of its first and end pixel);
// consecutive LineTo calls with the same pen form one path. A dotted 1-px pen alternates one
// pixel drawn, one left out along the path, its phase carried along a polyline, the gaps in
// the brush colour when the brush is solid. Wider pens are solid with round caps and joins.
// Rectangle and Ellipse cover x1 … x2 − 1, y1 … y2 − 1: the inside with the brush, the outline
// with the pen. The background repaint is a rectangle over the whole area and drops what it
// hides. Text is the window font (Arial, or the metric-compatible Liberation Sans) at 11 px with
// the top-left corner of its cell at (x, y); its width is the window's measure (see
// TextMeasure), so the layout does not move.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "client_area.h"

namespace lumira {

// Width in pixels of a UTF-8 text in the window font at 11 px, as the shell's toolkit measures
// it (Qt's QFontMetrics, the browser's measureText).
using TextMeasure = std::function<int(std::string_view)>;

// The window font's ascent and cell height at 11 px (Liberation Sans: 1854 and 434 of 2048
// units per em above and below the baseline, each rounded as Qt rounds them).
inline constexpr int window_font_ascent = 10;
inline constexpr int window_font_height = 12;

// The width of a text in the window font at 11 px without a toolkit: the font's advance widths
// and kerning pairs in font units, summed in 1/64 px (advances rounded down, kerning to the
// nearest, no kerning across a change between Latin and Greek letters) and rounded to whole
// pixels, as Qt measures it. Code points outside the table count as a digit.
int window_font_width(std::string_view utf8);

class SvgCanvas final : public Canvas {
public:
    // A document of width × height logical pixels; texts measured by measure, or by
    // window_font_width when none is given.
    explicit SvgCanvas(int width = client_width, int height = client_height, TextMeasure measure = {});

    int text_width(std::string_view s) const override;

    // The document's title (shown by viewers), empty for none.
    void set_title(std::string_view title) { title_ = title; }

    // The whole document so far: width and height the logical size times scale (> 0), the
    // viewBox the logical size. Drawing may go on afterwards.
    std::string str(double scale = 1.0) const;

protected:
    void draw_background(Colour window) override;
    void draw_label(int x, int y, std::string_view s, Colour font) override;
    void on_move(int x, int y) override;
    void draw_line(int x1, int y1, int x2, int y2) override;
    void draw_text(int x, int y, std::string_view s) override;
    void draw_rectangle(int x1, int y1, int x2, int y2) override;
    void draw_ellipse(int x1, int y1, int x2, int y2) override;

private:
    struct Point {
        double x, y;
    };
    // The pen of the path being built: what must agree for a LineTo to join it.
    struct PathPen {
        Colour colour;
        int width;
        bool dotted;
        bool fill_gaps;  // a dotted pen over a solid brush: the gaps in gap_colour
        Colour gap_colour;
        bool operator==(const PathPen&) const = default;
    };

    void text(int x, int y, std::string_view s, Colour font, const Colour* fill);
    // Writes the path being built, if any, to the body.
    void end_path();
    void write_path(std::string& out) const;

    int width_;
    int height_;
    TextMeasure measure_;
    std::string title_;
    std::string body_;

    // The polyline the next LineTo continues when it starts at (end_x_, end_y_) with the same
    // pen, and the dash distance along it of the pixel centre there.
    bool continues_ = false;
    PathPen path_pen_{};
    int end_x_ = 0, end_y_ = 0;
    double run_length_ = 0.0;
    // The path being written of it: its points (the last one half a step before the end
    // pixel's centre for a 1-px pen) and the dash distance of its first point, modulo 2.
    bool path_open_ = false;
    std::vector<Point> points_;
    double dash_offset_ = 0.0;
};

}  // namespace lumira
