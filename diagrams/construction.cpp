#include "construction.h"

#include <algorithm>
#include <string>

#include "client_area.h"
#include "model/number_format.h"
#include "model/printed_values.h"
#include "model/pixel.h"
#include "language/texts.h"
#include "scales.h"
#include "strokes.h"
#include "time_diagrams.h"

namespace lumira {

namespace {

void mark_with(Canvas& canvas, const InstantPen& pen, int x, int y)
{
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(pen.colour);
    canvas.set_pen_width(pen.width);
    canvas.Ellipse(sub(x, 4), sub(y, 4), add(x, 5), add(y, 5));
}

// The values at the instant, one a line, beside the point of i(t): to its right, or to its left
// where the room ends, and within the room's height.
void draw_instant_values(Canvas& canvas, const ProgramState& state, Real phase, int offset, int xt, int ci,
                         const InstantRoom& room)
{
    const Real u = drive_voltage(state.model, state.drive_item, phase);
    const Real i = i_of_u(state.model, u);
    auto filled = [](std::string_view text, const std::string& value) {
        std::string s(text);
        return s.replace(s.find("%1"), 2, value);
    };
    const Params& m = state.model;
    const int d = state.drive_item;
    const std::string lines[] = {filled(texts::instant_t, printed_instant_text(m, d, offset, InstantValue::t, 0)),
                                 filled(texts::instant_u, printed_instant_text(m, d, offset, InstantValue::u, u)),
                                 filled(texts::instant_i, printed_instant_text(m, d, offset, InstantValue::i, i))};
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, canvas.text_width(line));
    constexpr int line_height = 13, gap = 8;
    int left = add(xt, gap);
    if (add(left, width) > room.right) left = std::max(room.left, sub(sub(xt, gap), width));
    const int top = std::clamp(add(ci, gap), room.top, std::max(room.top, sub(room.bottom, 3 * line_height)));
    // On the window colour, so that the texts stay readable over the curves and the grid.
    canvas.set_brush_style(BrushStyle::bsSolid);
    canvas.set_brush_colour(state.colours.window);
    canvas.set_font_colour(state.colours.col_fore);
    for (int k = 0; k < 3; ++k) canvas.TextOut(left, add(top, mul(line_height, k)), lines[k]);
}

}  // namespace

void mark_point(Canvas& canvas, const Colours& colours, int x, int y) { mark_with(canvas, {colours.col_mark, 1}, x, y); }

InstantPen following_pen(const Colours& colours) { return {colours.col_fore, 3}; }

void draw_instant(Canvas& canvas, const ProgramState& state, Real phase, int offset, const Pause& pause)
{
    draw_instant(canvas, state, phase, offset, pause, {state.colours.col_mark, 1});
}

void draw_instant(Canvas& canvas, const ProgramState& state, Real phase, int offset, const Pause& pause,
                  const InstantPen& pen)
{
    const Params& p = state.model;
    const Layout& l = state.layout;
    const Scales& s = state.scales;
    const auto wait = [&](int ms) {
        if (pause) pause(ms);
    };

    const Real u = drive_voltage(p, state.drive_item, phase);
    const int x = x_of_u(s, l, u);
    const int y = add(add(add(l.centre_y, 160), l.gap), offset);

    mark_with(canvas, pen, x, y);
    stroke(canvas, s.zero_x, y, add(x, 2), y);
    wait(350);

    const int ci = y_of_i(s, l, i_of_u(p, u));
    stroke(canvas, x, y, x, ci);
    wait(350);

    mark_with(canvas, pen, x, ci);
    const int xt = add(add(add(l.centre_x, 160), l.gap), offset);
    stroke(canvas, x, ci, xt, ci);
    wait(350);

    mark_with(canvas, pen, xt, ci);
    stroke(canvas, xt, ci, xt, s.zero_y);
    wait(1000);
}

void draw_instant_at(Canvas& canvas, const ProgramState& state, int offset, const InstantRoom& room)
{
    // The phase of the time diagrams' sample at this offset, so the points lie on their curves.
    const Real phase = Real(offset) * pi / 160.0L;
    const Layout& l = state.layout;
    draw_instant(canvas, state, phase, offset, {}, following_pen(state.colours));
    const int xt = add(add(add(l.centre_x, 160), l.gap), offset);
    const int ci = y_of_i(state.scales, l, i_of_u(state.model, drive_voltage(state.model, state.drive_item, phase)));
    draw_instant_values(canvas, state, phase, offset, xt, ci, room);
}

void run_construction(Canvas& canvas, const ProgramState& state, const Pause& pause)
{
    const Colours& c = state.colours;
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(c.col_mark);
    canvas.set_pen_width(1);

    // φ_k = (45·k)·π/360: steps of T/16, 20 pixels of the time diagrams.
    for (int k = 0; k <= 16; ++k) draw_instant(canvas, state, Real(45 * k) * pi / 360.0L, mul(20, k), pause);
}

}  // namespace lumira
