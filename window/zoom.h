// The zoom of the window for projectors and large screens: 100 … 300 % in fixed steps, and
// full screen with the largest step that fits. A view setting only: the picture is replayed
// from its display list, the controls are moved and their fonts scaled; no model value, flag
// or field text changes. The steps themselves are pure functions in program/zoom_steps.h.
#pragma once

#include "program/zoom_steps.h"

namespace lumira {

class Commands;
class TForm1;

// Shows the whole window (picture, controls, fonts) at zoom percent / 100.
void set_zoom(TForm1& form, double zoom);
// The current zoom in percent, rounded.
int zoom_percent(TForm1& form);
void zoom_in(TForm1& form);
void zoom_out(TForm1& form);
void zoom_reset(TForm1& form);
// Full screen on (largest fitting step, content centred on the window colour) or back off
// (the zoom before it).
void toggle_full_screen(TForm1& form);

// Ctrl++, Ctrl+−, Ctrl+0 and F11 in the window's command table.
void add_zoom_commands(TForm1& form, Commands& commands);

}  // namespace lumira
