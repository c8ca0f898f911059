#include "measured_markers.h"

#include <algorithm>
#include <cmath>

namespace lumira {

void draw_measured_markers(Canvas& canvas, const ProgramState& state)
{
    const MeasuredMarkers& m = state.markers;
    if (!m.shown || m.points.empty()) return;
    const Scales& s = state.scales;
    const Layout& l = state.layout;
    const CanvasState before = canvas.state();

    // The mapping of x_of_u and y_of_i, in plain long double: a point far outside the scale
    // is merely not drawn, where the checked pixel arithmetic would fault.
    const long double left = l.centre_x - 160, right = l.centre_x + 160;
    const long double top = l.centre_y - 160, bottom = l.centre_y + 160;
    const long double du = (s.u_hi - s.u_lo).value(), di = (s.i_hi - s.i_lo).value();

    canvas.set_pen_colour(state.colours.col_fore);
    canvas.set_pen_width(1);
    canvas.set_pen_style(PenStyle::psSolid);
    for (const MarkedPoint& p : m.points) {
        const long double x = std::nearbyint(left + (p.u - s.u_lo).value() / du * 320.0L);
        const long double y = std::nearbyint(bottom - (p.i - s.i_lo).value() / di * 320.0L);
        if (!(x >= left && x <= right && y >= top && y <= bottom)) continue;  // also NaN
        const int cx = int(x), cy = int(y);
        // Each arm cut at the square's edges; LineTo leaves out the end pixel, hence the + 1.
        const int a = std::min({marker_arm, cx - int(left), cy - int(top)});
        const int b = std::min({marker_arm, int(right) - cx, int(bottom) - cy});
        canvas.MoveTo(cx - a, cy - a);
        canvas.LineTo(cx + b + 1, cy + b + 1);
        const int c = std::min({marker_arm, cx - int(left), int(bottom) - cy});
        const int d = std::min({marker_arm, int(right) - cx, cy - int(top)});
        canvas.MoveTo(cx - c, cy + c);
        canvas.LineTo(cx + d + 1, cy - d - 1);
    }
    canvas.set_tools(before);
    canvas.MoveTo(before.x, before.y);
}

}  // namespace lumira
