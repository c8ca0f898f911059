// The parts of a full redraw that precede the diagrams: clearing, the system repaint of the
// window surface, and the voltage and characteristic headings with their rules.
#pragma once

#include "canvas.h"
#include "state.h"

namespace lumira {

// Fills the client area with the current window colour and leaves the brush clear.
// Pen width and style are left as they are.
void clear_canvas(Canvas& canvas, const Colours& colours);

// The repaint that the layout step forces: background in the window colour, then the static
// labels beside the entry fields in the window font colour. The canvas state is not touched.
void repaint_window(Canvas& canvas, const Colours& colours);

// Computes u_eff into state.u_eff (a fault leaves it unchanged), writes the voltage heading in
// col_volt and draws its rule with pen col_rule, width 1, in whatever style the pen has.
void draw_voltage_heading(Canvas& canvas, ProgramState& state);

// The characteristic heading in col_char, its rule with the pen left by the voltage heading,
// the formula; then the font colour col_fore for what follows.
void draw_characteristic_heading(Canvas& canvas, const ProgramState& state);

}  // namespace lumira
