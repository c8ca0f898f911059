#include <gtest/gtest.h>

#include "diagrams/recording_canvas.h"

namespace lumira {
namespace {

TEST(RecordingCanvas, LineRecordsStartTargetAndStateInForce)
{
    RecordingCanvas c;
    c.set_pen_colour(0x123456);
    c.set_pen_style(PenStyle::psDot);
    c.MoveTo(3, 4);
    c.LineTo(10, 20);
    c.LineTo(-5, 7);
    const auto lines = c.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ((std::array{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (std::array{3, 4, 10, 20}));
    EXPECT_EQ((std::array{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}), (std::array{10, 20, -5, 7}));
    EXPECT_EQ(lines[1].state.pen_colour, 0x123456u);
    EXPECT_EQ(lines[1].state.pen_style, PenStyle::psDot);
    EXPECT_EQ(c.ops().size(), 3u);  // the move is logged too
}

TEST(RecordingCanvas, TextAdvancesSixPixelsPerCodePoint)
{
    struct Case {
        const char* text;
        int width;
    } cases[] = {{"", 0}, {"u", 6}, {"A / V²", 36}, {"Ungültige", 54}, {"Phi [ n ] / °", 78}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        RecordingCanvas c;
        c.TextOut(100, 50, k.text);
        EXPECT_EQ(c.text_width(k.text), k.width);
        EXPECT_EQ(c.state().x, 100 + k.width);
        EXPECT_EQ(c.state().y, 50);
        ASSERT_NE(c.find_text(k.text), nullptr);
    }
}

TEST(RecordingCanvas, SystemRepaintIsLoggedWithoutTouchingTheState)
{
    RecordingCanvas c;
    c.set_font_colour(0x00FF00);
    c.MoveTo(7, 8);
    c.repaint_background(0x000000);
    c.repaint_label(374, 478, "Uo =", 0xFFFFFF);
    EXPECT_EQ(c.state().font_colour, 0x00FF00u);
    EXPECT_EQ(c.state().x, 7);
    const auto labels = c.of_kind(OpKind::label);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].colour, 0xFFFFFFu);
    EXPECT_EQ(c.of_kind(OpKind::background).at(0).colour, 0x000000u);
}

}  // namespace
}  // namespace lumira
