// The measured points as small crosses over the characteristic, in its scale and clipped to
// its square. Drawn only when state.markers.shown; then the canvas is left with the tools and
// the position it had, so that everything drawn after it is drawn as without the crosses.
#pragma once

#include "canvas.h"
#include "state.h"

namespace lumira {

// Half the size of a cross in pixels: 7 × 7, readable over the 3-pixel curve.
inline constexpr int marker_arm = 3;

// Needs the scales draw_characteristic has just set. Never faults: a point outside the square
// (or so far out that its pixel would not fit an int) is left out.
void draw_measured_markers(Canvas& canvas, const ProgramState& state);

}  // namespace lumira
