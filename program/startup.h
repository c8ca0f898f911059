// The start-up decisions of the window as pure functions of the screen: which notes to show
// and where the window goes. The window asks the real screen; tests pass made-up ones.
#pragma once

#include <string_view>
#include <vector>

namespace lumira {

// What the start-up needs to know of the primary screen.
struct ScreenInfo {
    int width = 1024;   // pixels
    int height = 768;   // pixels
    double dpi_x = 96;  // horizontal logical resolution, dots per inch
};

// The outer window's top-left corner on the screen, in pixels (may be negative).
struct Placement {
    int left = 0;
    int top = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

inline constexpr int outer_width = 1024;   // the window with its frame
inline constexpr int outer_height = 740;
inline constexpr int taskbar_height = 28;  // screen height left out when centring vertically

// The information notes to show, in order: the small-screen note when the screen is narrower
// than 1024 or lower than 768, then the resolution note when it is not 96 dpi.
std::vector<std::string_view> startup_notes(const ScreenInfo& screen);

// Centred horizontally and within the screen height less the task bar, for the window at zoom
// percent (its frame as large as at 100 %); the division truncates toward zero, so a screen one
// pixel too narrow still gives left 0. The window then keeps it within the screen
// (program/window_fit.h).
Placement window_placement(const ScreenInfo& screen, int percent = 100);

}  // namespace lumira
