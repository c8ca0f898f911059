#include "time_diagrams.h"

#include <optional>
#include <string>

#include "model/number_format.h"
#include "model/printed_values.h"
#include "model/pixel.h"
#include "language/texts.h"
#include "curve_points.h"
#include "hidden_canvas.h"
#include "reference.h"
#include "sample_phases.h"
#include "scales.h"
#include "strokes.h"

namespace lumira {

Real drive_voltage(const Params& p, int drive_item, Real phase)
{
    const Real s = is_sine_drive(drive_item) ? sin(phase) : cos(phase);
    return s * p.u1 + p.u0;
}

Real sample_voltage(const Params& p, int drive_item, int l)
{
    const SampleTrig& t = sample_trig(1);
    const Real s = is_sine_drive(drive_item) ? t.sin[1][l] : t.cos[1][l];
    return s * p.u1 + p.u0;
}

namespace {

// The square of i(t), after the u(t) square: grid, axes, heading and the current curve.
void draw_current_diagram(Canvas& canvas, const ProgramState& state, const std::optional<CurvePoints>& points)
{
    const Params& p = state.model;
    const Layout& l = state.layout;
    const Colours& c = state.colours;
    const Scales& s = state.scales;
    const int cy = l.centre_y, col2 = l.col2_x;
    const int zy = s.zero_y;
    const Real u_start = is_sine_drive(state.drive_item) ? p.u0 : p.u0 + p.u1;

    // i(t): time grid with a two-pixel gap just below the t axis; the current levels come
    // from the characteristic's grid.
    canvas.set_pen_colour(c.col_grid);
    canvas.set_pen_width(1);
    canvas.set_pen_style(PenStyle::psDot);
    for (int i = 1; i <= 16; ++i) {
        const int x = add(col2, mul(20, i));
        stroke(canvas, x, add(cy, 163), x, add(zy, 10));
        stroke(canvas, x, add(zy, 8), x, sub(cy, 160));
    }
    for (int k = 1; k <= 8; ++k)
        canvas.TextOut(sub(add(col2, mul(40, k)), 7), add(zy, 5), format_int(k));

    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(c.col_fore);
    stroke(canvas, col2, add(cy, 165), col2, sub(cy, 175));
    stroke(canvas, col2, sub(cy, 175), sub(col2, 6), sub(cy, 169));
    stroke(canvas, col2, sub(cy, 175), add(col2, 6), sub(cy, 169));
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(add(col2, 15), sub(cy, 177),
                   std::string(texts::i_heading_min) + printed_scan_current(p, s.i_min_at, 640, s.i_min) +
                       std::string(texts::i_heading_max) + printed_scan_current(p, s.i_max_at, 640, s.i_max) +
                       std::string(texts::i_heading_end));
    canvas.set_font_colour(c.col_fore);
    stroke(canvas, sub(col2, 3), sub(cy, 160), add(col2, 4), sub(cy, 160));
    stroke(canvas, sub(col2, 3), add(cy, 160), add(col2, 4), add(cy, 160));
    stroke(canvas, sub(col2, 5), zy, add(col2, 336), zy);
    stroke(canvas, add(col2, 335), zy, add(col2, 329), sub(zy, 6));
    stroke(canvas, add(col2, 335), zy, add(col2, 329), add(zy, 6));
    canvas.TextOut(add(col2, 305), sub(zy, 20), texts::time_axis);

    draw_reference_current(canvas, state);  // behind the current curve
    // Current curve: every sample is computed; only the strokes follow the toggle.
    canvas.MoveTo(col2, y_of_i(s, l, i_of_u(p, u_start)));
    canvas.set_pen_colour(c.col_curr);
    canvas.set_pen_width(3);
    if (points) {
        if (state.flags.show_i_curve)
            for (int i = 0; i <= 320; ++i) canvas.LineTo(add(col2, i), points->y[i]);
        return;
    }
    for (int i = 0; i <= 320; ++i) {
        const Real current = i_of_u(p, sample_voltage(p, state.drive_item, i));
        if (state.flags.show_i_curve) canvas.LineTo(add(col2, i), y_of_i(s, l, current));
    }
}

}  // namespace

void draw_time_diagrams(Canvas& canvas, ProgramState& state)
{
    const Params& p = state.model;
    const Layout& l = state.layout;
    const Colours& c = state.colours;
    const Scales& s = state.scales;
    const int cx = l.centre_x, row2 = l.row2_y;
    const int zx = s.zero_x;
    // Voltage of sample 0: u0 for the sine, u0 + u1 for the cosine.
    const Real u_start = is_sine_drive(state.drive_item) ? p.u0 : p.u0 + p.u1;

    canvas.set_pen_width(1);
    canvas.set_brush_style(BrushStyle::bsClear);
    canvas.set_pen_style(PenStyle::psDot);
    canvas.set_pen_colour(c.col_grid);

    // u(t): voltage grid at the columns of the characteristic's grid, none on the t axis.
    for (int i = 1; i <= 20; ++i) {
        const int x = add(zx, mul(16, i));
        if (x <= add(cx, 160)) stroke(canvas, x, row2, x, add(row2, 321));
    }
    for (int i = -20; i <= -1; ++i) {
        const int x = add(zx, mul(16, i));
        if (x >= sub(cx, 160)) stroke(canvas, x, row2, x, add(row2, 321));
    }
    // Time grid every T/16; the left stretch of each line is stroked a second time.
    for (int i = 0; i <= 16; ++i) {
        const int y = add(row2, mul(20, i));
        stroke(canvas, sub(cx, 165), y, add(cx, 160), y);
        stroke(canvas, sub(cx, 160), y, sub(cx, 17), y);
    }
    // Time scale in eighths of the period, in the font colour the characteristic left.
    for (int k = 1; k <= 8; ++k)
        canvas.TextOut(sub(zx, 10), sub(add(row2, mul(40, k)), 8), format_int(k));

    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(c.col_fore);
    stroke(canvas, zx, sub(row2, 5), zx, add(row2, 335));
    stroke(canvas, zx, add(row2, 335), sub(zx, 6), add(row2, 329));
    stroke(canvas, zx, add(row2, 335), add(zx, 6), add(row2, 329));
    canvas.TextOut(add(zx, 12), add(row2, 325), texts::time_axis);
    stroke(canvas, sub(cx, 165), row2, add(cx, 175), row2);
    stroke(canvas, add(cx, 175), row2, add(cx, 169), add(row2, 6));
    stroke(canvas, add(cx, 175), row2, add(cx, 169), sub(row2, 6));
    stroke(canvas, sub(cx, 160), add(row2, 5), sub(cx, 160), sub(row2, 5));
    canvas.set_font_colour(c.col_volt);
    canvas.TextOut(sub(cx, 145), sub(row2, 20),
                   std::string(texts::u_heading_min) + printed_drive_text(state.model, DriveValue::u_min) + std::string(texts::u_heading_max) +
                       printed_drive_text(state.model, DriveValue::u_max) + std::string(texts::u_heading_end));
    canvas.set_font_colour(c.col_fore);
    stroke(canvas, add(cx, 160), add(row2, 5), add(cx, 160), sub(row2, 5));

    // Voltage curve, 321 samples; the first segment has zero length.
    canvas.MoveTo(x_of_u(s, l, u_start), row2);
    canvas.set_pen_colour(c.col_volt);
    canvas.set_pen_width(3);
    const std::optional<CurvePoints> points = curves_in_double ? time_curve_points(p, state.drive_item, s, l) : std::nullopt;
    for (int i = 0; i <= 320; ++i) {
        if (points) {
            canvas.LineTo(points->x[i], add(row2, i));
            continue;
        }
        const Real u = sample_voltage(p, state.drive_item, i);
        canvas.LineTo(x_of_u(s, l, u), add(row2, i));
    }

    // i(t) is the student's to compute in the teaching mode: its samples are computed as
    // always, but drawn where nobody sees them.
    if (state.teaching.hides()) {
        HiddenCanvas hidden(canvas);
        draw_current_diagram(hidden, state, points);
        hidden.hand_back();
    } else {
        draw_current_diagram(canvas, state, points);
    }
}

}  // namespace lumira
