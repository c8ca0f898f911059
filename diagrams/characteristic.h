// The characteristic diagram i(u) in the top-left square; it settles the shared scales.
#pragma once

#include "canvas.h"
#include "state.h"

namespace lumira {

// Computes u_min … zero_y into state.scales, each as soon as it is known (a fault leaves the
// earlier ones new and the later ones old), then draws the axes, the title, the dotted grid
// (its horizontal lines continue across the i(t) square) and, if shown, the curve.
// Leaves the pen dotted: col_char width 3 after the curve, else col_grid width 1.
void draw_characteristic(Canvas& canvas, ProgramState& state);

}  // namespace lumira
