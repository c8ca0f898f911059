// The canvas every drawing procedure draws through: client-area pixels, origin top left,
// y downward. It keeps the pen, brush and font colour and the current position between
// calls; the concrete canvases (a raster image, a recorder for tests) only rasterise.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumira {

using Colour = std::uint32_t;  // 24-bit RGB, 0xRRGGBB

enum class PenStyle { psSolid, psDot };
enum class BrushStyle { bsSolid, bsClear };

struct CanvasState {
    Colour pen_colour = 0x000000;
    int pen_width = 1;
    PenStyle pen_style = PenStyle::psSolid;
    Colour brush_colour = 0xFFFFFF;
    BrushStyle brush_style = BrushStyle::bsSolid;
    Colour font_colour = 0x000000;
    int x = 0;  // current position
    int y = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    void set_pen_colour(Colour c) { state_.pen_colour = c; }
    void set_pen_width(int w) { state_.pen_width = w; }
    void set_pen_style(PenStyle s) { state_.pen_style = s; }
    void set_brush_colour(Colour c) { state_.brush_colour = c; }
    void set_brush_style(BrushStyle s) { state_.brush_style = s; }
    void set_font_colour(Colour c) { state_.font_colour = c; }
    const CanvasState& state() const { return state_; }
    // Takes pen, brush and font colour of another state; the position stays.
    void set_tools(const CanvasState& s)
    {
        state_.pen_colour = s.pen_colour;
        state_.pen_width = s.pen_width;
        state_.pen_style = s.pen_style;
        state_.brush_colour = s.brush_colour;
        state_.brush_style = s.brush_style;
        state_.font_colour = s.font_colour;
    }

    // Makes (x, y) the current position; draws nothing.
    void MoveTo(int x, int y)
    {
        state_.x = x;
        state_.y = y;
        on_move(x, y);
    }
    // Line with the current pen from the current position to (x, y), the end pixel left out.
    void LineTo(int x, int y)
    {
        draw_line(state_.x, state_.y, x, y);
        state_.x = x;
        state_.y = y;
    }
    // Text (UTF-8) with the top-left corner of its cell at (x, y); afterwards the position is (x + width, y).
    void TextOut(int x, int y, std::string_view s)
    {
        draw_text(x, y, s);
        state_.x = x + text_width(s);
        state_.y = y;
    }
    // Outline with the pen, inside with the brush; covers x1 … x2 − 1, y1 … y2 − 1.
    void Rectangle(int x1, int y1, int x2, int y2) { draw_rectangle(x1, y1, x2, y2); }
    // The ellipse inscribed in the same box as Rectangle.
    void Ellipse(int x1, int y1, int x2, int y2) { draw_ellipse(x1, y1, x2, y2); }

    // Width in pixels of a text in the window font.
    virtual int text_width(std::string_view s) const = 0;

    // The system's repaint of the window surface: the background in the window colour and the
    // static labels. It goes past the canvas state: pen, brush, font colour and position stay.
    void repaint_background(Colour window) { draw_background(window); }
    void repaint_label(int x, int y, std::string_view s, Colour font) { draw_label(x, y, s, font); }

protected:
    virtual void draw_background(Colour window) = 0;
    virtual void draw_label(int x, int y, std::string_view s, Colour font) = 0;
    virtual void on_move(int /*x*/, int /*y*/) {}
    virtual void draw_line(int x1, int y1, int x2, int y2) = 0;
    virtual void draw_text(int x, int y, std::string_view s) = 0;
    virtual void draw_rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void draw_ellipse(int x1, int y1, int x2, int y2) = 0;

private:
    CanvasState state_;
};

}  // namespace lumira
