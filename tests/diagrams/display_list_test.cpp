// The display list: what it forwards to its device, what it keeps, and its replay.
#include <gtest/gtest.h>

#include <tuple>

#include "diagrams/construction.h"
#include "diagrams/display_list.h"
#include "program/program.h"

namespace lumira {
namespace {

// Everything of an operation that a replay must reproduce.
auto key(const Op& op)
{
    const CanvasState& s = op.state;
    return std::tuple(op.kind, op.x1, op.y1, op.x2, op.y2, op.text, op.colour, s.pen_colour, s.pen_width, s.pen_style,
                      s.brush_colour, s.brush_style, s.font_colour, s.x, s.y);
}

// a equals the last a.size() operations of b.
void expect_same_log(const std::vector<Op>& a, const std::vector<Op>& b)
{
    ASSERT_LE(a.size(), b.size());
    const std::size_t skip = b.size() - a.size();
    for (std::size_t k = 0; k < a.size(); ++k) ASSERT_EQ(key(a[k]), key(b[skip + k])) << "operation " << k;
}

// A device whose texts are wider than the recorder's own rule, so that a test sees whose
// width the positions follow.
class WideTextDevice final : public RecordingCanvas {
public:
    int text_width(std::string_view s) const override { return 7 * code_points(s); }
};

TEST(DisplayList, ForwardsEveryOperationWithItsStateAndMeasuresWithTheDevice)
{
    WideTextDevice device;
    DisplayList list(&device);
    ProgramState state;
    draw_picture(list, state);
    run_construction(list, state, [](int) {});
    // The device got everything; the list keeps what followed the last repaint of the background.
    expect_same_log(list.ops(), device.ops());
    EXPECT_EQ(list.ops().front().kind, OpKind::background);
    EXPECT_GT(device.ops().size(), list.ops().size());
    // Positions after a text follow the device's widths.
    list.TextOut(10, 20, "abc");
    EXPECT_EQ(list.state().x, 10 + 21);
}

TEST(DisplayList, ReplayGivesTheSameOperationsOnAnotherCanvas)
{
    DisplayList list;
    ProgramState state;
    state.flags.inverted = true;
    draw_picture(list, state);
    run_construction(list, state, [](int) {});
    RecordingCanvas other;
    replay(list.ops(), other);
    ASSERT_EQ(other.ops().size(), list.ops().size());
    expect_same_log(list.ops(), other.ops());
}

TEST(DisplayList, HoldsOnlyWhatIsVisible)
{
    DisplayList list;
    ProgramState state;
    draw_picture(list, state);
    const std::size_t one_picture = list.ops().size();
    // The next redraw clears the client area first and repaints the background: the list
    // starts again there.
    draw_picture(list, state);
    EXPECT_EQ(list.ops().size(), one_picture);
    EXPECT_EQ(list.ops().front().kind, OpKind::background);
    // A solid rectangle over the whole client area hides everything before it, too.
    list.set_brush_style(BrushStyle::bsSolid);
    list.Rectangle(-5, 0, 1010, 800);
    EXPECT_EQ(list.ops().size(), 1u);
    draw_picture(list, state);
    // The construction adds its strokes to the picture.
    run_construction(list, state, [](int) {});
    EXPECT_GT(list.ops().size(), one_picture);
    // A filled rectangle that leaves part of the client area uncovered hides nothing.
    list.set_brush_style(BrushStyle::bsSolid);
    list.Rectangle(0, 0, 1009, 713);
    EXPECT_GT(list.ops().size(), one_picture);
    // Nor does a clear (outline only) rectangle over all of it.
    list.set_brush_style(BrushStyle::bsClear);
    list.Rectangle(0, 0, 1024, 768);
    EXPECT_GT(list.ops().size(), one_picture);
    // The background repaint covers everything.
    list.repaint_background(0x000000);
    EXPECT_EQ(list.ops().size(), 1u);
}

}  // namespace
}  // namespace lumira
