#include <gtest/gtest.h>

#include "diagrams/characteristic.h"
#include "drawing_fixture.h"

namespace lumira {
namespace {

using test::ready_state;
using test::select;

using test::Drawn;

Drawn characteristic_drawn(const std::function<void(ProgramState&)>& change = {})
{
    Drawn d{ready_state(change), {}};
    d.canvas.set_font_colour(d.state.colours.col_fore);  // as the headings leave it
    draw_characteristic(d.canvas, d.state);
    return d;
}

std::vector<int> range(int from, int to, int step)
{
    std::vector<int> v;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) v.push_back(i);
    return v;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct GridCase {
    const char* name;
    std::function<void(ProgramState&)> change;
    int zero_x, zero_y;
    int title_x;
    std::vector<int> vertical;    // x of the dotted vertical lines, in drawing order
    std::vector<int> horizontal;  // y of the dotted horizontal lines, in drawing order
};

TEST(Characteristic, ZeroPositionsTitleAndGridFollowTheRanges)
{
    const GridCase cases[] = {
        {"defaults", {}, 111, 339, 126, concat(range(127, 335, 16), range(15, 95, 16)), range(35, 323, 16)},
        // Drive wholly positive: every current positive, both axes on the square's edges.
        {"u0 = 10, u1 = 2", [](ProgramState& s) { s.model.u0 = 10.0L; s.model.u1 = 2.0L; },
         15, 345, 30, range(31, 335, 16), range(25, 329, 16)},
        // Drive wholly negative: currents still positive (c4 dominates).
        {"u0 = -10, u1 = 2", [](ProgramState& s) { s.model.u0 = -10.0L; s.model.u1 = 2.0L; },
         335, 345, 215, range(15, 319, 16), range(25, 329, 16)},
        // The axis exactly at the centre: the title goes right of it (strictly greater test).
        {"u0 = 0", [](ProgramState& s) { s.model.u0 = 0.0L; },
         175, -1, 190, concat(range(191, 335, 16), range(15, 159, 16)), {}},
        {"C0 = 1", [](ProgramState& s) { s.model.c0 = 1.0L; },
         111, 345, 126, concat(range(127, 335, 16), range(15, 95, 16)), range(25, 329, 16)},
    };
    for (const GridCase& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn d = characteristic_drawn(k.change);
        EXPECT_EQ(d.state.scales.zero_x, k.zero_x);
        if (k.zero_y >= 0) {
            EXPECT_EQ(d.state.scales.zero_y, k.zero_y);
        }

        const Op* title = d.canvas.find_text("i ( u ) - Kennlinie");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x1, k.title_x);
        EXPECT_EQ(title->y1, 13);
        EXPECT_EQ(title->state.font_colour, d.state.colours.col_char);

        const auto dotted = select(d.canvas.lines(), [](const Op& op) { return op.state.pen_style == PenStyle::psDot && op.state.pen_width == 1; });
        std::vector<int> xs, ys;
        for (const Op& op : dotted) {
            EXPECT_EQ(op.state.pen_colour, d.state.colours.col_grid);
            if (op.x1 == op.x2) {
                EXPECT_EQ(op.y1, 345);
                EXPECT_EQ(op.y2, 24);
                xs.push_back(op.x1);
            } else {
                ASSERT_EQ(op.y1, op.y2);
                ys.push_back(op.y1);
            }
        }
        EXPECT_EQ(xs, k.vertical);
        // Each horizontal line is two segments: the characteristic square, then the i(t) square.
        ASSERT_EQ(ys.size() % 2, 0u);
        std::vector<int> rows;
        for (std::size_t i = 0; i < ys.size(); i += 2) {
            EXPECT_EQ(ys[i], ys[i + 1]);
            rows.push_back(ys[i]);
        }
        if (k.zero_y >= 0) {
            EXPECT_EQ(rows, k.horizontal);
        }
    }
}

TEST(Characteristic, HorizontalGridSegmentsSpanBothSquares)
{
    const Drawn d = characteristic_drawn();
    const auto dotted = select(d.canvas.lines(), [](const Op& op) { return op.state.pen_style == PenStyle::psDot && op.state.pen_width == 1 && op.y1 == op.y2; });
    ASSERT_EQ(dotted.size(), 38u);
    for (std::size_t i = 0; i < dotted.size(); i += 2) {
        EXPECT_EQ((std::array{dotted[i].x1, dotted[i].x2}), (std::array{15, 335}));
        EXPECT_EQ((std::array{dotted[i + 1].x1, dotted[i + 1].x2}), (std::array{365, 685}));
    }
}

TEST(Characteristic, ScalesOfTheDefaults)
{
    const Drawn d = characteristic_drawn();
    const Scales& s = d.state.scales;
    EXPECT_EQ(s.u_min, Real(-3.0L));
    EXPECT_EQ(s.u_max, Real(7.0L));
    EXPECT_EQ(s.u_lo, s.u_min);
    EXPECT_EQ(s.u_hi, s.u_max);
    EXPECT_NEAR(static_cast<double>(s.i_min.value()), -0.0011072, 1e-12);
    EXPECT_NEAR(static_cast<double>(s.i_max.value()), 0.0536288, 1e-12);
    EXPECT_EQ(s.i_lo, s.i_min);
    EXPECT_EQ(s.i_hi, s.i_max);
}

TEST(Characteristic, AxesInOrderWithSolidForegroundPen)
{
    const Drawn d = characteristic_drawn();
    const auto& ops = d.canvas.ops();
    // Voltage axis, arrow, label, end marks, current axis, arrow, title: the first operations.
    struct Expect {
        OpKind kind;
        int x, y;
    } expect[] = {
        {OpKind::move, 10, 339},  {OpKind::line, 350, 339}, {OpKind::move, 350, 339}, {OpKind::line, 344, 333},
        {OpKind::move, 350, 339}, {OpKind::line, 344, 345}, {OpKind::text, 350, 346}, {OpKind::move, 15, 334},
        {OpKind::line, 15, 344},  {OpKind::move, 335, 334}, {OpKind::line, 335, 344}, {OpKind::move, 111, 350},
        {OpKind::line, 111, 15},  {OpKind::move, 111, 15},  {OpKind::line, 105, 21},  {OpKind::move, 111, 15},
        {OpKind::line, 117, 21},  {OpKind::text, 126, 13},
    };
    ASSERT_GE(ops.size(), std::size(expect));
    for (std::size_t i = 0; i < std::size(expect); ++i) {
        SCOPED_TRACE(i);
        const Op& op = ops[i];
        EXPECT_EQ(op.kind, expect[i].kind);
        const int x = op.kind == OpKind::line ? op.x2 : op.x1;
        const int y = op.kind == OpKind::line ? op.y2 : op.y1;
        EXPECT_EQ(x, expect[i].x);
        EXPECT_EQ(y, expect[i].y);
        if (op.kind == OpKind::line) {
            EXPECT_EQ(op.state.pen_style, PenStyle::psSolid);
            EXPECT_EQ(op.state.pen_colour, d.state.colours.col_fore);
            EXPECT_EQ(op.state.pen_width, 1);
        }
    }
    EXPECT_EQ(ops[6].text, "u");
    EXPECT_EQ(ops[6].state.font_colour, d.state.colours.col_fore);
}

TEST(Characteristic, CurveSpansTheVoltageRangeOnePointPerColumn)
{
    const Drawn d = characteristic_drawn();
    const auto curve = select(d.canvas.lines(), [](const Op& op) { return op.state.pen_width == 3; });
    ASSERT_EQ(curve.size(), 321u);
    EXPECT_EQ((std::array{curve.front().x1, curve.front().y1}), (std::array{15, 345}));
    EXPECT_EQ((std::array{curve.front().x2, curve.front().y2}), (std::array{15, 345}));  // zero length
    EXPECT_EQ((std::array{curve.back().x2, curve.back().y2}), (std::array{335, 25}));
    for (std::size_t m = 0; m < curve.size(); ++m) {
        EXPECT_EQ(curve[m].x2, 15 + static_cast<int>(m));
        EXPECT_EQ(curve[m].state.pen_colour, d.state.colours.col_char);
        EXPECT_EQ(curve[m].state.pen_style, PenStyle::psDot);  // left from the grid; wide pens draw solid
    }
    EXPECT_EQ(d.canvas.ops().back().kind, OpKind::line);
}

TEST(Characteristic, HiddenCurveStillSetsTheScales)
{
    const Drawn d = characteristic_drawn([](ProgramState& s) { s.flags.show_char_curve = false; });
    EXPECT_TRUE(select(d.canvas.lines(), [](const Op& op) { return op.state.pen_width == 3; }).empty());
    EXPECT_EQ(d.state.scales.zero_y, 339);
    EXPECT_EQ(d.canvas.state().pen_colour, d.state.colours.col_grid);
    EXPECT_EQ(d.canvas.state().pen_width, 1);
    EXPECT_EQ(d.canvas.state().pen_style, PenStyle::psDot);
}

// Every sampled current zero: ±1 A stands in for the empty range and the diagram is complete.
TEST(Characteristic, AllCoefficientsZeroPutTheVoltageAxisOnTheMiddleRow)
{
    const Drawn d = characteristic_drawn([](ProgramState& s) { s.model.c0 = s.model.c1 = s.model.c2 = s.model.c3 = s.model.c4 = 0.0L; });
    const Scales& s = d.state.scales;
    EXPECT_EQ(s.zero_y, 185);
    EXPECT_EQ(s.i_min, Real(0));
    EXPECT_EQ(s.i_max, Real(0));
    EXPECT_EQ(s.i_lo, Real(-1.0L));
    EXPECT_EQ(s.i_hi, Real(1.0L));
    const auto curve = select(d.canvas.lines(), [](const Op& op) { return op.state.pen_width == 3; });
    ASSERT_EQ(curve.size(), 321u);
    for (const Op& op : curve) EXPECT_EQ(op.y2, 185);
}

}  // namespace
}  // namespace lumira
