#include "characteristic.h"

#include <optional>

#include "curve_points.h"
#include "measured_markers.h"
#include "reference.h"
#include "shape_handles.h"
#include "model/pixel.h"
#include "language/texts.h"
#include "scales.h"
#include "strokes.h"

namespace lumira {

namespace {

// Offset of grid line k from its axis: R(k · 160 / 10), that is 16·k.
int grid_offset(int k) { return to_pixel(Real(k) * 160.0L / 10.0L); }

}  // namespace

void draw_characteristic(Canvas& canvas, ProgramState& state)
{
    const Params& p = state.model;
    const Layout& l = state.layout;
    const Colours& c = state.colours;
    Scales& s = state.scales;
    const int cx = l.centre_x, cy = l.centre_y;

    // Voltage range: the drive range extended to zero.
    s.u_min = p.u0 - abs(p.u1);
    s.u_max = p.u0 + abs(p.u1);
    s.u_lo = s.u_min > 0 ? Real(0) : s.u_min;
    s.u_hi = s.u_max >= 0 ? s.u_max : Real(0);

    canvas.set_pen_colour(c.col_fore);
    canvas.set_pen_width(1);
    canvas.set_brush_style(BrushStyle::bsClear);
    canvas.set_pen_style(PenStyle::psSolid);

    // Current extremes over the drive range only, 641 samples.
    Real i_min = 0, i_max = 0;
    for (int k = 0; k <= 640; ++k) {
        const Real i = i_of_u(p, scan_voltage(p, k, 640));
        if (k == 0 || i < i_min) {
            i_min = i;
            s.i_min_at = k;
        }
        if (k == 0 || i > i_max) {
            i_max = i;
            s.i_max_at = k;
        }
    }
    s.i_min = i_min;
    s.i_max = i_max;

    // Current range extended to zero. When every sample is zero the range would be empty;
    // then ±1 A stands in, so i = 0 lies on the middle row and the picture is complete.
    s.i_lo = s.i_min > 0 ? Real(0) : s.i_min;
    s.i_hi = s.i_max >= 0 ? s.i_max : Real(0);
    if (s.i_lo == 0 && s.i_hi == 0) {
        s.i_lo = -1.0L;
        s.i_hi = 1.0L;
    }
    if (state.shaping.held) {
        if (state.shaping.held_lo < s.i_lo) s.i_lo = state.shaping.held_lo;
        if (state.shaping.held_hi > s.i_hi) s.i_hi = state.shaping.held_hi;
    }

    s.zero_x = x_of_u(s, l, 0.0L);
    s.zero_y = y_of_i(s, l, 0.0L);
    const int zx = s.zero_x, zy = s.zero_y;

    // Voltage axis with arrow head, label and end marks at u_lo and u_hi.
    stroke(canvas, sub(cx, 165), zy, add(cx, 175), zy);
    stroke(canvas, add(cx, 175), zy, add(cx, 169), sub(zy, 6));
    stroke(canvas, add(cx, 175), zy, add(cx, 169), add(zy, 6));
    canvas.TextOut(add(cx, 175), add(zy, 7), texts::axis_u);
    stroke(canvas, sub(cx, 160), sub(zy, 5), sub(cx, 160), add(zy, 5));
    stroke(canvas, add(cx, 160), sub(zy, 5), add(cx, 160), add(zy, 5));
    // Current axis with arrow head.
    stroke(canvas, zx, add(cy, 165), zx, sub(cy, 170));
    stroke(canvas, zx, sub(cy, 170), sub(zx, 6), sub(cy, 164));
    stroke(canvas, zx, sub(cy, 170), add(zx, 6), sub(cy, 164));

    // Title beside the current axis: left of it when the axis stands right of the centre.
    canvas.set_font_colour(c.col_char);
    if (zx > cx)
        canvas.TextOut(sub(zx, 120), sub(cy, 172), texts::characteristic_title);
    else
        canvas.TextOut(add(zx, 15), sub(cy, 172), texts::characteristic_title);
    canvas.set_font_colour(c.col_fore);

    // Dotted grid every 16 pixels counted from the axes, only inside the square.
    canvas.set_pen_style(PenStyle::psDot);
    canvas.set_pen_colour(c.col_grid);
    auto vertical = [&](int k) {
        const int x = add(zx, grid_offset(k));
        if (k > 0 ? x <= add(cx, 160) : x >= sub(cx, 160))
            stroke(canvas, x, add(cy, 160), x, sub(cy, 161));
    };
    auto horizontal = [&](int k) {
        const int y = add(zy, grid_offset(k));
        if (k > 0 ? y <= add(cy, 160) : y >= sub(cy, 160)) {
            stroke(canvas, sub(cx, 160), y, add(cx, 160), y);
            // The same levels across the i(t) square, which the teaching mode hides (the
            // position then as if drawn).
            if (state.teaching.hides())
                canvas.MoveTo(add(add(cx, 480), l.gap), y);
            else
                stroke(canvas, add(add(cx, 160), l.gap), y, add(add(cx, 480), l.gap), y);
        }
    };
    for (int k = 1; k <= 20; ++k) vertical(k);
    for (int k = -20; k <= -1; ++k) vertical(k);
    for (int k = 1; k <= 20; ++k) horizontal(k);
    for (int k = -20; k <= -1; ++k) horizontal(k);

    draw_reference_characteristic(canvas, state);  // behind the current curve
    if (state.flags.show_char_curve) {
        // The curve over the whole voltage range, one point per pixel column. The pen stays
        // dotted; a pen 3 pixels wide draws solid all the same.
        canvas.MoveTo(sub(cx, 160), y_of_i(s, l, i_of_u(p, s.u_lo)));
        canvas.set_pen_colour(c.col_char);
        canvas.set_pen_width(3);
        if (const std::optional<CurvePoints> points = curves_in_double ? characteristic_points(p, s, l) : std::nullopt) {
            for (int m = 0; m <= 320; ++m) canvas.LineTo(points->x[m], points->y[m]);
        } else {
            const Real range = s.u_hi - s.u_lo;
            for (int m = 0; m <= 320; ++m) {
                const Real u = Real(m) / 320.0L * range + s.u_lo;
                canvas.LineTo(x_of_u(s, l, u), y_of_i(s, l, i_of_u(p, u)));
            }
        }
    }
    // Over the curve, so that a point on it stays visible; nothing at all when they are off.
    draw_measured_markers(canvas, state);
    draw_shape_handles(canvas, state);
}

}  // namespace lumira
