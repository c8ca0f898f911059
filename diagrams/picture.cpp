#include "picture.h"

#include "characteristic.h"
#include "colours.h"
#include "layout.h"
#include "panels.h"
#include "redraw_texts.h"
#include "time_diagrams.h"

namespace lumira {

void draw_picture(Canvas& canvas, ProgramState& state)
{
    clear_canvas(canvas, state.colours);  // in the window colour of the previous picture
    set_layout_anchors(state.layout);
    set_colours(state.flags, state.colours);
    repaint_window(canvas, state.colours);
    draw_voltage_heading(canvas, state);
    draw_characteristic_heading(canvas, state);
    draw_characteristic(canvas, state);
    draw_time_diagrams(canvas, state);
    fourier_analysis(canvas, state);
}

}  // namespace lumira
