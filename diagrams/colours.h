// The colour schemes: normal (black window), inverted (white window) and black on white.
#pragma once

#include "state.h"

namespace lumira {

// Writes the eight slots, the window colour and the window font colour from the two colour
// flags; shows the colour-mode button in the inverted scheme, hides it in the normal one and
// leaves it alone in black on white.
void set_colours(const DisplayFlags& flags, Colours& c);

}  // namespace lumira
