// The zoom steps: stepping up and down, the largest step that fits a screen, the option and
// its refusal.
#include <gtest/gtest.h>

#include "language/catalogue.h"
#include "program/zoom_steps.h"

namespace lumira {
namespace {

TEST(ZoomSteps, StepAndFit)
{
    EXPECT_EQ(next_zoom_step(100, +1), 125);
    EXPECT_EQ(next_zoom_step(200, +1), 250);
    EXPECT_EQ(next_zoom_step(300, +1), 300);
    EXPECT_EQ(next_zoom_step(300, -1), 250);
    EXPECT_EQ(next_zoom_step(100, -1), 90);  // below 100 % for a low projector
    EXPECT_EQ(next_zoom_step(80, -1), 80);
    EXPECT_EQ(next_zoom_step(80, +1), 90);
    EXPECT_EQ(next_zoom_step(160, -1), 150);
    EXPECT_EQ(next_zoom_step(160, +1), 175);
    EXPECT_TRUE(is_zoom_step(175));
    EXPECT_FALSE(is_zoom_step(160));
    EXPECT_EQ(largest_fitting_step(1024, 768), 100);
    EXPECT_EQ(largest_fitting_step(1280, 720), 100);  // full screen: no frame
    EXPECT_EQ(largest_fitting_step(1024, 600), 80);
    EXPECT_EQ(largest_fitting_step(800, 600), 80);    // none fits: the smallest step
    EXPECT_EQ(largest_fitting_step(1920, 1080), 150);  // 175 % is 1768 × 1248
    EXPECT_EQ(largest_fitting_step(2560, 1440), 200);
    EXPECT_EQ(largest_fitting_step(3840, 2160), 300);
    EXPECT_EQ(zoom_argument({"lumira"}), 100);
    EXPECT_EQ(zoom_argument({"lumira", "--zoom", "200"}), 200);
    EXPECT_EQ(zoom_argument({"lumira", "--zoom=125"}), 125);
    EXPECT_EQ(zoom_argument({"lumira", "--zoom", "90"}), 90);
    EXPECT_EQ(zoom_argument({"lumira", "--zoom", "120"}), 0);
    EXPECT_EQ(zoom_argument({"lumira", "--zoom"}), 0);
}

TEST(ZoomSteps, RefusedOptionNamesEveryStepAndTheValue)
{
    EXPECT_EQ(zoom_value({"lumira"}), std::nullopt);
    EXPECT_EQ(zoom_value({"lumira", "--zoom", "110"}), "110");
    EXPECT_EQ(zoom_value({"lumira", "--zoom=7x"}), "7x");
    EXPECT_EQ(zoom_value({"lumira", "--zoom=90", "--zoom", "abc"}), "abc");  // the last one counts
    EXPECT_EQ(zoom_value({"lumira", "--zoom"}), "");

    struct BackToGerman {
        ~BackToGerman() { set_language("de"); }
    } back;
    ASSERT_TRUE(set_language("de"));
    EXPECT_EQ(bad_zoom_message("110"), "Unzulässiger Zoom (erlaubt 80, 90, 100, 125, 150, 175, 200, 250, 300): 110");
    EXPECT_EQ(bad_zoom_message(""), "Unzulässiger Zoom (erlaubt 80, 90, 100, 125, 150, 175, 200, 250, 300): ");
    ASSERT_TRUE(set_language("en"));
    EXPECT_EQ(bad_zoom_message("110"), "Invalid zoom (allowed 80, 90, 100, 125, 150, 175, 200, 250, 300): 110");
    EXPECT_EQ(bad_zoom_message("%2"), "Invalid zoom (allowed 80, 90, 100, 125, 150, 175, 200, 250, 300): %2");
}

}  // namespace
}  // namespace lumira
