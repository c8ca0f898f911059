// Keeping the window on the screen: where its frame goes, which zoom steps fit, and the start
// placement at a zoom.
#include <gtest/gtest.h>

#include "program/startup.h"
#include "program/window_fit.h"

namespace lumira {
namespace {

constexpr FrameMargins frame{1, 20, 1, 1};  // a title bar of 20 px, 1-px borders

TEST(WindowFit, FrameIsMovedIntoTheAvailableArea)
{
    struct Case {
        ScreenArea area;
        int width, height, left, top;
        WindowFit expected;
    };
    const Case cases[] = {
        // Inside: stays where it is.
        {{0, 0, 1280, 1024}, 1010, 713, 128, 128, {128, 128, true}},
        // Title bar above the screen (the placement on a 720-px screen): down to the top edge.
        {{0, 0, 1280, 720}, 1010, 713, 128, -24, {128, 0, false}},
        // Lower right off the screen: pulled back to the far edges.
        {{0, 0, 2400, 1600}, 2020, 1426, 688, 416, {378, 153, true}},
        // Larger than the area: the top left of the area, which need not start at 0.
        {{0, 30, 1280, 690}, 1768, 1248, 500, 500, {0, 30, false}},
        // Exactly fitting at the area's origin; one pixel more does not fit.
        {{10, 5, 1012, 734}, 1010, 713, 10, 5, {10, 5, true}},
        {{10, 5, 1011, 734}, 1010, 713, 10, 5, {10, 5, false}},
        // Left of a second screen's area: pulled to its left edge.
        {{1600, 0, 1600, 1000}, 1010, 713, 1200, 100, {1600, 100, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit_window(c.area, frame, c.width, c.height, c.left, c.top), c.expected)
            << c.area.width << "x" << c.area.height << " at " << c.left << "," << c.top;
}

TEST(WindowFit, ZoomStepsThatFitTheArea)
{
    struct Case {
        ScreenArea area;
        int percent;
        bool fits;
        int largest;
    };
    const Case cases[] = {
        {{0, 0, 1600, 1000}, 150, false, 125},  // 1515 × 1070: the frame is 1091 high
        {{0, 0, 1600, 1000}, 175, false, 125},  // 1768 × 1248, the teacher's case
        {{0, 0, 2400, 1600}, 200, true, 200},
        {{0, 0, 2400, 1600}, 300, false, 200},
        {{0, 0, 1280, 720}, 100, false, 90},    // the 720p projector: 909 × 642 inside
        {{0, 0, 1280, 690}, 100, false, 90},    // the same with a panel of 30 px
        {{0, 0, 1024, 600}, 100, false, 80},
        {{0, 0, 800, 480}, 100, false, 80},     // none fits: the smallest step
        {{0, 0, 3840, 2160}, 300, true, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoom_fits(c.area, frame, c.percent), c.fits) << c.area.width << " " << c.percent;
        EXPECT_EQ(largest_fitting_zoom(c.area, frame, c.percent), c.largest) << c.area.width << " " << c.percent;
    }
}

TEST(WindowFit, PlacementCentresTheZoomedWindow)
{
    EXPECT_EQ(window_placement({1920, 1080, 96}), (Placement{448, 156}));  // as ever at 100 %
    EXPECT_EQ(window_placement({1920, 1080, 96}, 100), window_placement({1920, 1080, 96}));
    EXPECT_EQ(window_placement({2400, 1600, 96}, 200), (Placement{183, 59}));  // 2034 × 1453 outside
}

}  // namespace
}  // namespace lumira
