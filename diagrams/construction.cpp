#include "construction.h"

#include "model/pixel.h"
#include "scales.h"
#include "strokes.h"
#include "time_diagrams.h"

namespace lumira {

void mark_point(Canvas& canvas, const Colours& colours, int x, int y)
{
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(colours.col_mark);
    canvas.set_pen_width(1);
    canvas.Ellipse(sub(x, 4), sub(y, 4), add(x, 5), add(y, 5));
}

void draw_instant(Canvas& canvas, const ProgramState& state, Real phase, int offset, const Pause& pause)
{
    const Params& p = state.model;
    const Layout& l = state.layout;
    const Scales& s = state.scales;
    const Colours& c = state.colours;
    const auto wait = [&](int ms) {
        if (pause) pause(ms);
    };

    const Real u = drive_voltage(p, state.drive_item, phase);
    const int x = x_of_u(s, l, u);
    const int y = add(add(add(l.centre_y, 160), l.gap), offset);

    mark_point(canvas, c, x, y);
    stroke(canvas, s.zero_x, y, add(x, 2), y);
    wait(350);

    const int ci = y_of_i(s, l, i_of_u(p, u));
    stroke(canvas, x, y, x, ci);
    wait(350);

    mark_point(canvas, c, x, ci);
    const int xt = add(add(add(l.centre_x, 160), l.gap), offset);
    stroke(canvas, x, ci, xt, ci);
    wait(350);

    mark_point(canvas, c, xt, ci);
    stroke(canvas, xt, ci, xt, s.zero_y);
    wait(1000);
}

void draw_instant_at(Canvas& canvas, const ProgramState& state, int offset)
{
    // The phase of the time diagrams' sample at this offset, so the points lie on their curves.
    draw_instant(canvas, state, Real(offset) * pi / 160.0L, offset, {});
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
