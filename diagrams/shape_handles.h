// The five handles of "Kennlinie formen" (program/shaping.h) as rings on the characteristic.
// Drawn only when state.shaping.on and the curve is shown; then the canvas is left with the tools and the position it
// had, so that everything drawn after them is drawn as without them.
#pragma once

#include <optional>

#include "canvas.h"
#include "state.h"

namespace lumira {

inline constexpr int shape_handle_count = 5;
// The ring's radius in pixels, and the focused handle's second ring around it.
inline constexpr int shape_ring_radius = 6;
inline constexpr int shape_focus_radius = 9;

// Handle k (0 … 4) sits at u_min + k/4 · (u_max − u_min): the ends, the quarters, the middle.
Real shape_voltage(const Params& p, int k);

// The handle's centre in client pixels under the state's scales (those of the last redraw);
// nothing when that pixel would not fit (scales a fault left).
struct ShapePixel {
    int x, y;
};
std::optional<ShapePixel> shape_handle_pixel(const ProgramState& state, int k);

// Needs the scales draw_characteristic has just set; never faults.
void draw_shape_handles(Canvas& canvas, const ProgramState& state);

}  // namespace lumira
