// The time diagrams: u(t) below the characteristic (time running down) and i(t) beside it
// (time running right), one period each on the shared scales.
#pragma once

#include "canvas.h"
#include "state.h"

namespace lumira {

// Draws both squares from the scales of the characteristic drawn just before; writes nothing
// of the state. Leaves the pen solid, col_curr, width 3, the font colour col_fore.
void draw_time_diagrams(Canvas& canvas, ProgramState& state);

// Drive voltage at phase φ in rad: u1·sin(φ) + u0 (sine drive) or u1·cos(φ) + u0.
Real drive_voltage(const Params& p, int drive_item, Real phase);

// The same at sample_phase(l), l = 0 … 320, its sine or cosine taken from sample_trig.
Real sample_voltage(const Params& p, int drive_item, int l);

}  // namespace lumira
