// Keeping a window on the screen, as pure functions: where a window's frame goes within the
// screen's available area, and which zoom steps fit there. The window asks the real screen and
// its frame; tests pass made-up ones.
#pragma once

namespace lumira {

// A rectangle on the screen in logical pixels (the available area: the screen less task bars).
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The window manager's frame around the client area: title bar on top, borders elsewhere.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the frame's top-left corner goes, and whether the whole frame fits the area.
struct WindowFit {
    int left = 0;
    int top = 0;
    bool fits = true;
    friend bool operator==(const WindowFit&, const WindowFit&) = default;
};

// The frame of a client area of width × height wanted with its top-left corner at (left, top),
// moved just as far as it must to lie within the area. In a direction where the frame is larger
// than the area it goes to the area's edge on the top or left, so that the title bar and the
// window's menu stay reachable.
WindowFit fit_window(const ScreenArea& area, const FrameMargins& frame, int width, int height, int left, int top);

// Whether the window's client area at zoom percent fits the area with its frame.
bool zoom_fits(const ScreenArea& area, const FrameMargins& frame, int percent);

// The largest zoom step not above percent that fits the area with its frame; the smallest step
// when none does.
int largest_fitting_zoom(const ScreenArea& area, const FrameMargins& frame, int percent);

}  // namespace lumira
