// The pixel mappings shared by the characteristic, the time diagrams and the construction.
#pragma once

#include "model/pixel.h"
#include "state.h"

namespace lumira {

// Column of voltage u: (centre_x − 160) + R(((u − u_lo) / (u_hi − u_lo)) · 2 · 160).
// u_lo maps to the left edge of the square, u_hi to the right edge; nothing is clipped.
inline int x_of_u(const Scales& s, const Layout& l, Real u)
{
    const Real q = (u - s.u_lo) / (s.u_hi - s.u_lo);
    return anchor_plus(sub(l.centre_x, 160), q * 2.0L * 160.0L);
}

// Row of current i: (centre_y + 160) − R(((i − i_lo) / (i_hi − i_lo)) · 2 · 160).
// Rows grow downward, so i_lo is the bottom edge and i_hi the top edge.
inline int y_of_i(const Scales& s, const Layout& l, Real i)
{
    const Real q = (i - s.i_lo) / (s.i_hi - s.i_lo);
    return anchor_minus(add(l.centre_y, 160), q * 2.0L * 160.0L);
}

}  // namespace lumira
