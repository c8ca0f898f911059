// Where the construction that follows the pointer is: the hit test of the two time
// diagrams and the steps of the keyboard, the same for every shell.
#pragma once

#include <optional>

#include "diagrams/state.h"

namespace lumira {

// The period along a time axis, in pixels: the side of a square.
inline constexpr int instant_period = 320;

// The instant under a client-area point, as its offset 0 … 320 into the period: down the
// u(t) square (time runs downward) or across the i(t) square; nothing elsewhere. The squares'
// edges belong to them.
std::optional<int> instant_offset_at(const Layout& layout, int x, int y);

// The offset one key step on: ← / → (direction −1 / +1) by T/64, large (Shift) by T/8,
// kept within the period.
int instant_step(int offset, int direction, bool large);

}  // namespace lumira
