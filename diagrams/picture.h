// The whole picture of a full redraw, for callers without a window (renderer, tests).
#pragma once

#include "canvas.h"
#include "state.h"

namespace lumira {

// clear_canvas, layout anchors, colours, window repaint, headings, characteristic, time
// diagrams and analysis panels, in this order. A fault propagates; what was drawn and
// stored before it stays.
void draw_picture(Canvas& canvas, ProgramState& state);

}  // namespace lumira
