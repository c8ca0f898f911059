#include "shape_handles.h"

#include <cmath>

namespace lumira {

Real shape_voltage(const Params& p, int k) { return scan_voltage(p, k, shape_handle_count - 1); }

std::optional<ShapePixel> shape_handle_pixel(const ProgramState& state, int k)
{
    // The mapping of x_of_u and y_of_i in plain long double, so that scales a fault left
    // give no handle rather than a fault of their own.
    const Scales& s = state.scales;
    const Layout& l = state.layout;
    const long double du = (s.u_hi - s.u_lo).value(), di = (s.i_hi - s.i_lo).value();
    const long double u = shape_voltage(state.model, k).value();
    const long double i = i_of_u(state.model, shape_voltage(state.model, k)).value();
    const long double x = std::nearbyint((l.centre_x - 160) + (u - s.u_lo.value()) / du * 320.0L);
    const long double y = std::nearbyint((l.centre_y + 160) - (i - s.i_lo.value()) / di * 320.0L);
    if (!(std::fabs(x) < 1e9L && std::fabs(y) < 1e9L)) return std::nullopt;  // also NaN
    return ShapePixel{int(x), int(y)};
}

void draw_shape_handles(Canvas& canvas, const ProgramState& state)
{
    if (!state.shaping.on || !state.flags.show_char_curve) return;  // no curve, nothing to hold
    const CanvasState before = canvas.state();
    canvas.set_pen_colour(state.colours.col_fore);
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_brush_style(BrushStyle::bsClear);
    for (int k = 0; k < shape_handle_count; ++k) {
        std::optional<ShapePixel> c;
        try {
            c = shape_handle_pixel(state, k);
        } catch (const Fault&) {  // i(u_k) itself overflows: no handle to draw
        }
        if (!c) continue;
        canvas.set_pen_width(2);
        const int r = shape_ring_radius;
        canvas.Ellipse(c->x - r, c->y - r, c->x + r + 1, c->y + r + 1);
        if (k == state.shaping.focused) {
            canvas.set_pen_width(1);
            const int f = shape_focus_radius;
            canvas.Ellipse(c->x - f, c->y - f, c->x + f + 1, c->y + f + 1);
        }
    }
    canvas.set_tools(before);
    canvas.MoveTo(before.x, before.y);
}

}  // namespace lumira
