// The reference to compare with ("Als Vergleich festhalten"): its analysis, and its curves in
// the main picture, dimmed behind the current ones on the current state's scales.
#pragma once

#include "canvas.h"
#include "state.h"

namespace lumira {

// The reference of a state: its values, its drive and its whole analysis. A fault of the
// analysis propagates (the state's own picture would fault as well).
Reference make_reference(const Params& p, int drive_item);

// The reference's i(u) over the voltage range of the characteristic, clipped to its square, in
// col_ref width 3; nothing without a reference or while the characteristic is hidden. Called
// before the current curve is drawn; leaves the canvas's tools as it found them. Where the
// reference's values cannot be placed on these scales (an overflow) its curve ends there.
void draw_reference_characteristic(Canvas& canvas, const ProgramState& state);

// The same for the reference's i(t) in the i(t) square, over its own drive's period; nothing
// while i(t) is hidden.
void draw_reference_current(Canvas& canvas, const ProgramState& state);

}  // namespace lumira
