// Stands in for the picture where the teaching mode hides a part: the drawing procedure runs
// unchanged on it (every value is computed and stored, a fault is thrown as always), nothing
// reaches the picture, and the pen, brush, font colour and position it leaves are handed back
// to the picture's canvas as if it had been drawn, so what follows draws the same.
#pragma once

#include "canvas.h"

namespace lumira {

class HiddenCanvas final : public Canvas {
public:
    explicit HiddenCanvas(Canvas& shown) : shown_(shown)
    {
        set_tools(shown.state());
        MoveTo(shown.state().x, shown.state().y);
    }
    void hand_back()
    {
        shown_.set_tools(state());
        shown_.MoveTo(state().x, state().y);
    }
    int text_width(std::string_view s) const override { return shown_.text_width(s); }

protected:
    void draw_background(Colour) override {}
    void draw_label(int, int, std::string_view, Colour) override {}
    void draw_line(int, int, int, int) override {}
    void draw_text(int, int, std::string_view) override {}
    void draw_rectangle(int, int, int, int) override {}
    void draw_ellipse(int, int, int, int) override {}

private:
    Canvas& shown_;
};

}  // namespace lumira
