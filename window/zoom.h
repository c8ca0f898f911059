// The zoom of the window for projectors and large screens: 100 … 300 % in fixed steps, and
// full screen with the largest step that fits. A view setting only: the picture is replayed
// from its display list, the controls are moved and their fonts scaled; no model value, flag
// or field text changes.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lumira {

class Commands;
class TForm1;

inline constexpr std::array<int, 7> zoom_steps = {100, 125, 150, 175, 200, 250, 300};

// The step after (direction > 0) or before (direction < 0) percent, staying within the
// steps; a value between steps goes to the neighbouring step in that direction.
int next_zoom_step(int percent, int direction);
// Whether percent is one of the steps.
bool is_zoom_step(int percent);
// The largest step at which the client area fits into width × height logical pixels (100 if none).
int largest_fitting_step(int width, int height);

// The zoom the command line asks for: "--zoom PERCENT" or "--zoom=PERCENT" among args (the
// program name first). 100 when not given; 0 when given with a value that is not a step.
int zoom_argument(const std::vector<std::string>& args);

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
