#include <gtest/gtest.h>

#include "diagrams/redraw_texts.h"
#include "drawing_fixture.h"

namespace lumira {
namespace {

using test::ready_state;

TEST(ClearCanvas, FillsInWindowColourAndLeavesBrushClearPenStyleKept)
{
    RecordingCanvas c;
    Colours colours;
    colours.window = 0x000000;
    c.set_pen_style(PenStyle::psDot);
    c.set_pen_width(3);
    clear_canvas(c, colours);
    ASSERT_EQ(c.ops().size(), 1u);
    const Op& r = c.ops()[0];
    EXPECT_EQ(r.kind, OpKind::rectangle);
    EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2}), (std::array{0, 0, 1024, 768}));
    EXPECT_EQ(r.state.pen_colour, 0x000000u);
    EXPECT_EQ(r.state.brush_colour, 0x000000u);
    EXPECT_EQ(r.state.brush_style, BrushStyle::bsSolid);
    EXPECT_EQ(c.state().brush_style, BrushStyle::bsClear);
    EXPECT_EQ(c.state().pen_style, PenStyle::psDot);
    EXPECT_EQ(c.state().pen_width, 3);
}

TEST(RepaintWindow, BackgroundThenEveryLabelInTheWindowFont)
{
    struct Label {
        int x, y;
        const char* caption;
    } labels[] = {{374, 478, "Uo ="},  {480, 478, "V"},     {500, 478, "U1= "},  {602, 478, "V"},
                  {385, 583, "C0 ="},  {385, 603, "C1 = "}, {385, 623, "C2 = "}, {385, 643, "C3 = "},
                  {385, 663, "C4 = "}, {500, 583, "A"},     {500, 603, "A / V"}, {500, 623, "A / V²"},
                  {500, 643, "A / V³"}, {500, 663, "A / [ V²V² ]"}};
    const ProgramState s = ready_state();
    RecordingCanvas c;
    repaint_window(c, s.colours);
    const auto& ops = c.ops();
    ASSERT_EQ(ops.size(), 1 + std::size(labels));
    EXPECT_EQ(ops[0].kind, OpKind::background);
    EXPECT_EQ(ops[0].colour, 0x000000u);
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        SCOPED_TRACE(labels[i].caption);
        const Op& op = ops[i + 1];
        EXPECT_EQ(op.kind, OpKind::label);
        EXPECT_EQ(op.x1, labels[i].x);
        EXPECT_EQ(op.y1, labels[i].y);
        EXPECT_EQ(op.text, labels[i].caption);
        EXPECT_EQ(op.colour, 0xFFFFFFu);
    }
}

TEST(VoltageHeading, ComputesRmsAndWritesHeadingAndRule)
{
    ProgramState s = ready_state();
    RecordingCanvas c;
    c.set_pen_style(PenStyle::psDot);  // as after an abandoned redraw: the rule keeps it
    draw_voltage_heading(c, s);
    EXPECT_NEAR(static_cast<double>(s.u_eff.value()), 4.0620192, 1e-7);
    const auto texts = c.of_kind(OpKind::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Spannung  u ( t )     [ U eff = 4.0620E+000 V ]");
    EXPECT_EQ((std::array{texts[0].x1, texts[0].y1}), (std::array{385, 400}));
    EXPECT_EQ(texts[0].state.font_colour, s.colours.col_volt);
    const auto lines = c.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((std::array{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (std::array{380, 417, 607, 417}));
    EXPECT_EQ(lines[0].state.pen_colour, s.colours.col_rule);
    EXPECT_EQ(lines[0].state.pen_width, 1);
    EXPECT_EQ(lines[0].state.pen_style, PenStyle::psDot);
    EXPECT_EQ(c.state().font_colour, s.colours.col_fore);
}

TEST(VoltageHeading, OverflowingRmsLeavesTheOldValueAndDrawsNothing)
{
    ProgramState s = ready_state([](ProgramState& p) { p.model.u1 = 1e2470L; });
    s.u_eff = 3.0L;
    RecordingCanvas c;
    EXPECT_THROW(draw_voltage_heading(c, s), Fault);
    EXPECT_EQ(s.u_eff, Real(3.0L));
    EXPECT_TRUE(c.ops().empty());
}

TEST(CharacteristicHeading, HeadingRuleFormulaThenForegroundFont)
{
    ProgramState s = ready_state();
    RecordingCanvas c;
    draw_voltage_heading(c, s);
    c.clear_log();
    draw_characteristic_heading(c, s);
    const auto texts = c.of_kind(OpKind::text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Statische Kennlinie   i ( u )");
    EXPECT_EQ((std::array{texts[0].x1, texts[0].y1}), (std::array{430, 530}));
    EXPECT_EQ(texts[1].text, "i ( u ) = CO + C1·u + C2·u² + C3·u³ + C4·u²·u²");
    EXPECT_EQ((std::array{texts[1].x1, texts[1].y1}), (std::array{380, 555}));
    for (const Op& t : texts) EXPECT_EQ(t.state.font_colour, s.colours.col_char);
    const auto lines = c.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((std::array{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (std::array{425, 546, 560, 546}));
    EXPECT_EQ(lines[0].state.pen_colour, s.colours.col_rule);
    EXPECT_EQ(c.state().font_colour, s.colours.col_fore);
}

}  // namespace
}  // namespace lumira
