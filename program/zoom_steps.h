// The zoom steps of the window (80 … 300 %) as pure functions: stepping, fitting a screen and
// the command-line option. The window applies them (window/zoom.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

// The steps below 100 % are for screens lower than the window at 100 % (a 1280 × 720 projector).
inline constexpr std::array<int, 9> zoom_steps = {80, 90, 100, 125, 150, 175, 200, 250, 300};

// Pixels of a logical length at a scale, rounded to the nearest whole pixel.
int scaled_length(int logical, double scale);

// The step after (direction > 0) or before (direction < 0) percent, staying within the
// steps; a value between steps goes to the neighbouring step in that direction.
int next_zoom_step(int percent, int direction);
// Whether percent is one of the steps.
bool is_zoom_step(int percent);
// The largest step at which the client area fits into width × height logical pixels (the
// smallest step if none).
int largest_fitting_step(int width, int height);

// The zoom the command line asks for: "--zoom PERCENT" or "--zoom=PERCENT" among args (the
// program name first). 100 when not given; 0 when given with a value that is not a step.
int zoom_argument(const std::vector<std::string>& args);
// The value of the last "--zoom" among args as typed (empty when it has none; nothing when
// there is no "--zoom").
std::optional<std::string> zoom_value(const std::vector<std::string>& args);
// The message for a zoom value that is not a step: every step, then the value refused.
std::string bad_zoom_message(std::string_view value);

}  // namespace lumira
