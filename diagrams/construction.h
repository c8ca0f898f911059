// The point-by-point construction: for 17 instants of a period, the point of u(t) is carried
// up to the characteristic and across into i(t), with pauses between the strokes.
#pragma once

#include <functional>

#include "canvas.h"
#include "client_area.h"
#include "state.h"

namespace lumira {

// Blocks for the given number of milliseconds (the window: sleep and flush to the screen).
using Pause = std::function<void(int ms)>;

// Marker circle 9 pixels across centred on (x, y): pen solid, col_mark, width 1, with the
// brush found on the canvas.
void mark_point(Canvas& canvas, const Colours& colours, int x, int y);

// The pen of an instant's strokes and marks.
struct InstantPen {
    Colour colour;
    int width;
};
// The pen of the construction that follows the mouse: the font colour of the scheme (white on
// black, black on white), 3 px wide, so that it stands out from the 1-px grid, axes and marks.
InstantPen following_pen(const Colours& colours);

// One instant: the voltage point at `phase` (rad) on row row2_y + offset, the stroke from the
// time axis to it, up to the characteristic, across to column col2_x + offset and down to the
// time axis of i(t), with the four pauses between (an empty `pause`: none).
// The construction's pen: solid, col_mark, width 1.
void draw_instant(Canvas& canvas, const ProgramState& state, Real phase, int offset, const Pause& pause);
void draw_instant(Canvas& canvas, const ProgramState& state, Real phase, int offset, const Pause& pause,
                  const InstantPen& pen);

// The part of the client area in which the values beside the point of i(t) must stand, in
// pixels, right and bottom exclusive: the whole area in the window; a shell that shows only a
// part of the picture (the page on a phone) names that part.
struct InstantRoom {
    int left = 0, top = 0, right = client_width, bottom = client_height;
};

// The instant at `offset` pixels (0 … 320) into the period, at the phase of the time diagrams'
// sample there, without pauses, in the following pen: the construction that follows the mouse,
// with its values t/T, u(t) and i(t) beside the point of i(t), within `room`.
void draw_instant_at(Canvas& canvas, const ProgramState& state, int offset, const InstantRoom& room = {});

// Draws the construction over the picture of the last redraw, with the scales it left.
// Pauses 350, 350, 350 and 1000 ms per instant; leaves the pen solid, col_mark, width 1.
void run_construction(Canvas& canvas, const ProgramState& state, const Pause& pause);

}  // namespace lumira
