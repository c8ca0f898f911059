#include "reference.h"

#include <utility>
#include <vector>

#include "model/fault.h"
#include "model/pixel.h"
#include "scales.h"
#include "time_diagrams.h"

namespace lumira {

namespace {

// A point of a reference curve: its pixel column and its row before rounding, which may lie far
// outside the square.
struct CurvePoint {
    int x;
    Real y;
};

// The row of current i on the current scales, unrounded: y_of_i without the pixel's range.
Real reference_row(const Scales& s, const Layout& l, Real i)
{
    return Real(add(l.centre_y, 160)) - (i - s.i_lo) / (s.i_hi - s.i_lo) * 2.0L * 160.0L;
}

// The polyline through `points`, each segment clipped to the rows top … bottom (a square's), so
// that a reference beyond the current scales draws nothing outside the square.
void clipped_polyline(Canvas& canvas, const std::vector<CurvePoint>& points, Real top, Real bottom)
{
    bool joined = false;  // whether the pen stands where the last drawn segment ended
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Real x0 = Real(points[k - 1].x), y0 = points[k - 1].y;
        const Real x1 = Real(points[k].x), y1 = points[k].y;
        Real t0 = 0.0L, t1 = 1.0L;
        if (y0 == y1) {
            if (y0 < top || y0 > bottom) {
                joined = false;
                continue;
            }
        } else {
            Real ta = (top - y0) / (y1 - y0), tb = (bottom - y0) / (y1 - y0);
            if (ta > tb) std::swap(ta, tb);
            if (ta > t0) t0 = ta;
            if (tb < t1) t1 = tb;
            if (t0 > t1) {
                joined = false;
                continue;
            }
        }
        // A clipped end lies on the edge it crosses: interpolating its row from far-off values
        // would lose every digit that matters.
        const auto edge = [&](Real y) { return y < top ? top : bottom; };
        const Real ya = t0 > 0.0L ? edge(y0) : y0, yb = t1 < 1.0L ? edge(y1) : y1;
        if (!joined || t0 > 0.0L) canvas.MoveTo(to_pixel(x0 + (x1 - x0) * t0), to_pixel(ya));
        canvas.LineTo(to_pixel(x0 + (x1 - x0) * t1), to_pixel(yb));
        joined = t1 == 1.0L;
    }
}

// Draws a reference curve in its colour and gives the canvas its tools and position back.
// `points` appends the curve's points; a fault stops it there, and the points before are drawn.
template <class Points>
void draw_reference_curve(Canvas& canvas, const ProgramState& state, Points points)
{
    std::vector<CurvePoint> curve;
    try {
        points(curve);
    } catch (const Fault&) {  // values beyond what the current scales can place
    }
    const CanvasState before = canvas.state();
    canvas.set_pen_colour(state.colours.col_ref);
    canvas.set_pen_width(3);
    canvas.set_pen_style(PenStyle::psSolid);
    const Layout& l = state.layout;
    try {
        clipped_polyline(canvas, curve, Real(sub(l.centre_y, 160)), Real(add(l.centre_y, 160)));
    } catch (const Fault&) {  // a segment too steep to clip (its quotient overflows): the rest is left out
    }
    canvas.set_tools(before);
    canvas.MoveTo(before.x, before.y);
}

}  // namespace

Reference make_reference(const Params& p, int drive_item)
{
    Reference r{p, drive_item == 0 ? 0 : 1, u_eff_of(p), {}};
    fourier_analysis_values(p, r.drive_item, r.u_eff, r.fourier);
    return r;
}

void draw_reference_characteristic(Canvas& canvas, const ProgramState& state)
{
    if (!state.reference || !state.flags.show_char_curve) return;
    draw_reference_curve(canvas, state, [&](std::vector<CurvePoint>& points) {
        // One point per pixel column over the voltage range, as the current curve.
        const Scales& s = state.scales;
        const Layout& l = state.layout;
        const Real range = s.u_hi - s.u_lo;
        for (int m = 0; m <= 320; ++m) {
            const Real u = Real(m) / 320.0L * range + s.u_lo;
            points.push_back({x_of_u(s, l, u), reference_row(s, l, i_of_u(state.reference->model, u))});
        }
    });
}

void draw_reference_current(Canvas& canvas, const ProgramState& state)
{
    if (!state.reference || !state.flags.show_i_curve) return;
    draw_reference_curve(canvas, state, [&](std::vector<CurvePoint>& points) {
        const Reference& r = *state.reference;
        for (int i = 0; i <= 320; ++i)
            points.push_back({add(state.layout.col2_x, i),
                              reference_row(state.scales, state.layout, i_of_u(r.model, sample_voltage(r.model, r.drive_item, i)))});
    });
}

}  // namespace lumira
