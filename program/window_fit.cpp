#include "window_fit.h"

#include <algorithm>

#include "diagrams/client_area.h"
#include "program/zoom_steps.h"

namespace lumira {

namespace {

// The frame's start along one axis: as wanted, pulled in from the far edge, then from the near one.
int fit_axis(int area_start, int area_length, int frame_length, int wanted)
{
    const int far = area_start + area_length - frame_length;
    return std::max(area_start, std::min(wanted, far));
}

}  // namespace

WindowFit fit_window(const ScreenArea& area, const FrameMargins& frame, int width, int height, int left, int top)
{
    const int frame_width = frame.left + width + frame.right;
    const int frame_height = frame.top + height + frame.bottom;
    return {fit_axis(area.left, area.width, frame_width, left), fit_axis(area.top, area.height, frame_height, top),
            frame_width <= area.width && frame_height <= area.height};
}

bool zoom_fits(const ScreenArea& area, const FrameMargins& frame, int percent)
{
    const double z = percent / 100.0;
    return fit_window(area, frame, scaled_length(client_width, z), scaled_length(client_height, z), area.left, area.top)
        .fits;
}

int largest_fitting_zoom(const ScreenArea& area, const FrameMargins& frame, int percent)
{
    int best = zoom_steps.front();
    for (int s : zoom_steps)
        if (s <= percent && zoom_fits(area, frame, s)) best = s;
    return best;
}

}  // namespace lumira
