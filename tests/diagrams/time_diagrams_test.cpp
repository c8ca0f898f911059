/*
 * Checks the time diagrams of voltage and current by drawing them on a recording canvas and
 * comparing the logged lines, texts and final canvas state with fixed pixel values. The voltage
 * runs downwards from row 375 in one square, the current to the right from column 365 in the
 * other, one pixel per sample in both. The characteristic has to be drawn first with the same
 * state, because it settles the scales the diagrams use. Curves are told from grids and axes by
 * their pen width of 3, and the last test compares the thin lines in drawing order. The sample
 * tables are checked separately, without a canvas.
 */
#include <gtest/gtest.h>

#include "diagrams/characteristic.h"
#include "diagrams/sample_phases.h"
#include "diagrams/time_diagrams.h"
#include "drawing_fixture.h"

namespace lumira {
namespace {

using test::ready_state;
using test::select;

using test::Drawn;

// The characteristic settles the scales; only the time diagrams are kept in the log.
Drawn time_diagrams_drawn(const std::function<void(ProgramState&)>& change = {})
{
    Drawn d{ready_state(change), {}};
    draw_characteristic(d.canvas, d.state);
    // Both procedures draw on the same canvas. Clearing the log between them lets the tests count
    // lines and index into them from the first line of the time diagrams.
    d.canvas.clear_log();
    draw_time_diagrams(d.canvas, d.state);
    return d;
}

// Picks a curve by pen width and colour, in the order drawn. Entry k ends at sample k, so an index
// into the result is also a sample number; entry 0 starts and ends at sample 0, which makes 321
// lines for samples 0 to 320.
std::vector<Op> wide_lines(const Drawn& d, Colour colour)
{
    return select(d.canvas.lines(), [&](const Op& op) { return op.state.pen_width == 3 && op.state.pen_colour == colour; });
}

// The tables of the sample phases stand for the sines and cosines the drawing procedures
// computed at every redraw: they must give the same values to the last bit, for the drive and
// for the harmonics' angles n·φ (those of the spectrum's harmonic()).
TEST(SamplePhases, TablesGiveTheDriveAndTheHarmonicsBitForBit)
{
    // Besides the defaults, one set mixes signs and small coefficients, and one has two very large
    // values, where a difference in the order of calculation would show in the rounding.
    const Params cases[] = {Params{}, {-3.0L, -7.0L, -0.5L, 0.02L, -3e-3L, 4e-4L, -2e-5L}, {1e10L, 1e10L, 0, 0, 0, 0, 0}};
    for (const Params& p : cases) {
        for (int drive : {0, 1}) {
            SCOPED_TRACE(drive);
            for (int l = 0; l <= period_samples; ++l)
                ASSERT_EQ(sample_voltage(p, drive, l).value(), drive_voltage(p, drive, sample_phase(l)).value()) << l;
        }
    }
    // The table is asked for up to the fourth harmonic and is indexed by harmonic first, then by
    // sample; the harmonics compared start at 1.
    const SampleTrig& t = sample_trig(4);
    for (int n = 1; n <= 4; ++n) {
        for (int l = 0; l <= period_samples; ++l) {
            // The brackets matter. Floating-point products depend on their grouping, and the
            // comparison below allows no tolerance, so the sample's angle is formed first and then
            // multiplied by n. Sample 80 at n = 1 gives 80 · pi / 160, a quarter period.
            const Real angle = Real(n) * (Real(l) * pi / 160.0L);
            ASSERT_EQ(t.sin[n][l].value(), std::sin(angle.value())) << n << " " << l;
            ASSERT_EQ(t.cos[n][l].value(), std::cos(angle.value())) << n << " " << l;
        }
    }
}

TEST(TimeDiagrams, VoltageCurvePassesThePointsOfThePeriod)
{
    const Drawn d = time_diagrams_drawn();
    const auto curve = wide_lines(d, d.state.colours.col_volt);
    // An ASSERT, because the indexes below reach up to 320 and would run past the end of a shorter
    // curve.
    ASSERT_EQ(curve.size(), 321u);
    struct Point {
        // Expected positions at the quarter periods. Voltages from -3 to 7 V spread over columns
        // 15 to 335, or 32 pixels per volt, so the middle value of 2 V lies at 15 + 5 · 32 = 175.
        // The row is 375 plus the sample number, as in 375 + 80 = 455.
        int sample, x, y;
    } points[] = {{0, 175, 375}, {80, 335, 455}, {160, 175, 535}, {240, 15, 615}, {320, 175, 695}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.sample);
        EXPECT_EQ(curve[p.sample].x2, p.x);
        EXPECT_EQ(curve[p.sample].y2, p.y);
    }
    // The first line must also start at sample 0, not at a position left over from the grid or the
    // axes.
    EXPECT_EQ((std::array{curve[0].x1, curve[0].y1}), (std::array{175, 375}));
}

TEST(TimeDiagrams, CurrentCurveTouchesTheRangeAtQuarterPeriods)
{
    const Drawn d = time_diagrams_drawn();
    const auto curve = wide_lines(d, d.state.colours.col_curr);
    ASSERT_EQ(curve.size(), 321u);
    EXPECT_EQ((std::array{curve[0].x1, curve[0].y1}), (std::array{365, 316}));
    // The largest current falls on sample 80, in column 365 + 80 = 445, and touches the upper edge
    // at row 25. The smallest falls on sample 240 and touches the lower edge at row 345.
    EXPECT_EQ((std::array{curve[80].x2, curve[80].y2}), (std::array{445, 25}));
    EXPECT_EQ((std::array{curve[240].x2, curve[240].y2}), (std::array{605, 345}));
    EXPECT_EQ((std::array{curve[320].x2, curve[320].y2}), (std::array{685, 316}));
    // Rows grow downwards, so the smallest y is the top of the curve. The start values lie outside
    // the square on the opposite sides, and the first line replaces both.
    int top = 1000, bottom = -1000;
    for (const Op& op : curve) {
        top = std::min(top, op.y2);
        bottom = std::max(bottom, op.y2);
    }
    EXPECT_EQ(top, 25);
    EXPECT_EQ(bottom, 345);
}

TEST(TimeDiagrams, CurvesStartAtSampleZeroOfTheDrive)
{
    // With the sine the voltage starts at its middle value, with the cosine at one end of its
    // range. A negative u1 swaps the ends, so the start moves from column 335 to 15 and the
    // current from row 25 to 345.
    struct Case {
        const char* name;
        int drive_item;
        Real u1;
        int volt_x, curr_y;
    } cases[] = {
        {"sine", 0, 5.0L, 175, 316},
        {"cosine", 1, 5.0L, 335, 25},      // starts at u_max
        {"cosine, u1 < 0", 1, -5.0L, 15, 345},  // starts at u_min
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn d = time_diagrams_drawn([&](ProgramState& s) {
            s.drive_item = k.drive_item;
            s.model.u1 = k.u1;
        });
        const auto volt = wide_lines(d, d.state.colours.col_volt);
        const auto curr = wide_lines(d, d.state.colours.col_curr);
        ASSERT_FALSE(volt.empty());
        ASSERT_FALSE(curr.empty());
        // The drive changes where a curve starts across its value axis, but not along time: the
        // voltage still starts in row 375 and the current in column 365.
        EXPECT_EQ((std::array{volt[0].x1, volt[0].y1}), (std::array{k.volt_x, 375}));
        EXPECT_EQ((std::array{curr[0].x1, curr[0].y1}), (std::array{365, k.curr_y}));
    }
}

TEST(TimeDiagrams, HeadingsCharacterForCharacter)
{
    const Drawn d = time_diagrams_drawn();
    // The runs of blanks are part of the expected text, since they set the distance between its
    // parts. The limits shown, -3 and 7 V, are the ones that the square's edges stand for.
    const Op* u = d.canvas.find_text("u min = -3.0000E+000 V  ;     u max = 7.0000E+000 V        u ( t )");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ((std::array{u->x1, u->y1}), (std::array{30, 355}));
    EXPECT_EQ(u->state.font_colour, d.state.colours.col_volt);
    const Op* i = d.canvas.find_text("i ( t )    : i min = -1.1072E-003 A ; i max = 5.3629E-002 A");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ((std::array{i->x1, i->y1}), (std::array{380, 8}));
    EXPECT_EQ(i->state.font_colour, d.state.colours.col_curr);
}

TEST(TimeDiagrams, ScalesAndAxisLabelsFollowTheZeroLines)
{
    // In the first case zero lies within both ranges. In the second the voltage stays between 8
    // and 12 V, so zero is outside its range and the axes settle on the edges, at column 15 and
    // row 345.
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> change;
        int zero_x, zero_y;
    } cases[] = {
        {"defaults", {}, 111, 339},
        {"drive wholly positive", [](ProgramState& s) { s.model.u0 = 10.0L; s.model.u1 = 2.0L; }, 15, 345},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn d = time_diagrams_drawn(k.change);
        // The expected label positions are computed from the zero lines. If those are already
        // wrong, the checks below would only add misleading failures, so the test stops here.
        ASSERT_EQ(d.state.scales.zero_x, k.zero_x);
        ASSERT_EQ(d.state.scales.zero_y, k.zero_y);
        const auto texts = d.canvas.of_kind(OpKind::text);
        // The period of 320 pixels is divided into eighths of 40. Digit 1 therefore belongs to row
        // 367 + 40 = 407 beside one axis and to column 358 + 40 = 398 below the other.
        for (int digit = 1; digit <= 8; ++digit) {
            SCOPED_TRACE(digit);
            const std::string s = std::to_string(digit);
            // Text, position and colour must match in the same operation, so a digit that belongs
            // to the other diagram cannot satisfy the check.
            auto at = [&](int x, int y) {
                return std::any_of(texts.begin(), texts.end(), [&](const Op& t) {
                    return t.text == s && t.x1 == x && t.y1 == y && t.state.font_colour == d.state.colours.col_fore;
                });
            };
            EXPECT_TRUE(at(k.zero_x - 10, 367 + 40 * digit));  // u(t): beside the t axis
            EXPECT_TRUE(at(358 + 40 * digit, k.zero_y + 5));   // i(t): below the t axis
        }
        const Op* first = test::text_at(texts, k.zero_x + 12, 700);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text, "t / [ T / 8 ]");
        const Op* second = test::text_at(texts, 670, k.zero_y - 20);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->text, "t / [ T / 8 ]");
    }
}

TEST(TimeDiagrams, TimeGridOfTheCurrentSquareLeavesAGapBelowTheAxis)
{
    const Drawn d = time_diagrams_drawn();
    // Vertical dotted lines from column 365 on belong to the current's square; the voltage's
    // columns lie to the left of it.
    const auto grid = select(d.canvas.lines(), [](const Op& op) { return op.state.pen_style == PenStyle::psDot && op.x1 == op.x2 && op.x1 >= 365; });
    ASSERT_EQ(grid.size(), 32u);
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        const Op& lower = grid[2 * (i - 1)];
        const Op& upper = grid[2 * (i - 1) + 1];
        EXPECT_EQ(lower.x1, 365 + 20 * i);
        EXPECT_EQ((std::array{lower.y1, lower.y2}), (std::array{348, 349}));
        EXPECT_EQ((std::array{upper.y1, upper.y2}), (std::array{347, 25}));
    }
}

TEST(TimeDiagrams, VoltageGridMatchesTheCharacteristicColumns)
{
    const Drawn d = time_diagrams_drawn();
    const auto grid = select(d.canvas.lines(), [](const Op& op) { return op.state.pen_style == PenStyle::psDot && op.x1 == op.x2 && op.x1 < 365; });
    std::vector<int> xs;
    for (const Op& op : grid) {
        // The last sample lies in row 695. The stroke is given to 696 because a line leaves out
        // its end pixel.
        EXPECT_EQ((std::array{op.y1, op.y2}), (std::array{375, 696}));
        xs.push_back(op.x1);
    }
    // The order counts too: the columns go from the axis to the right edge first, then from the
    // left edge back towards the axis, 16 pixels apart. Column 111 is missing because the axis
    // itself stands there.
    EXPECT_EQ(xs, (std::vector<int>{127, 143, 159, 175, 191, 207, 223, 239, 255, 271, 287, 303, 319, 335, 15, 31, 47, 63, 79, 95}));
}

TEST(TimeDiagrams, HiddenCurrentCurveKeepsEverythingElse)
{
    const Drawn shown = time_diagrams_drawn();
    const Drawn hidden = time_diagrams_drawn([](ProgramState& s) { s.flags.show_i_curve = false; });
    EXPECT_TRUE(wide_lines(hidden, hidden.state.colours.col_curr).empty());
    // Exactly the curve's 321 lines may be missing. Fewer or more would mean that the flag also
    // affects other operations or leaves part of the curve.
    EXPECT_EQ(shown.canvas.ops().size() - hidden.canvas.ops().size(), 321u);
    // The move to sample 0 still happens: the position is left there.
    EXPECT_EQ((std::array{hidden.canvas.state().x, hidden.canvas.state().y}), (std::array{365, 316}));
    // Pen colour and width are set even when the curve is hidden, so whatever is drawn next finds
    // the same pen in both cases.
    EXPECT_EQ(hidden.canvas.state().pen_colour, hidden.state.colours.col_curr);
    EXPECT_EQ(hidden.canvas.state().pen_width, 3);
}

// Fixes the canvas state handed on to later drawing. A changed order of pen or font settings can
// leave the diagrams looking right and still alter what follows them.
TEST(TimeDiagrams, LeavesSolidPenAndForegroundFont)
{
    const Drawn d = time_diagrams_drawn();
    const CanvasState& c = d.canvas.state();
    EXPECT_EQ(c.pen_style, PenStyle::psSolid);
    EXPECT_EQ(c.pen_width, 3);
    EXPECT_EQ(c.pen_colour, d.state.colours.col_curr);
    EXPECT_EQ(c.font_colour, d.state.colours.col_fore);
    EXPECT_EQ(c.brush_style, BrushStyle::bsClear);
    // The position stays at the last sample, column 365 + 320 = 685, in the row where the period
    // began.
    EXPECT_EQ((std::array{c.x, c.y}), (std::array{685, 316}));
}

// Every 1-px line of both squares in drawing order: grids, axes, arrow heads and ticks. A run
// is `count` lines, the first from (x1, y1) to (x2, y2), each next one shifted by (dx, dy).
struct LineRun {
    int count;
    int x1, y1, x2, y2;
    // Both are zero for a single line, where count is 1 and the shift is not used.
    int dx, dy;
    bool grid;  // dotted in the grid colour; otherwise solid in the foreground colour
};

// Turns runs into the flat list of lines expected in the log. A run of 14 lines starting at column
// 127 with dx = 16 ends at 127 + 13 · 16 = 335.
std::vector<Op> expand(const std::vector<LineRun>& runs, const Colours& c)
{
    std::vector<Op> out;
    for (const LineRun& r : runs)
        for (int k = 0; k < r.count; ++k) {
            // Only the fields compared later are filled in. The pen width is left at its default,
            // because the logged lines are already selected by it.
            Op op;
            op.kind = OpKind::line;
            op.x1 = r.x1 + k * r.dx;
            op.y1 = r.y1 + k * r.dy;
            op.x2 = r.x2 + k * r.dx;
            op.y2 = r.y2 + k * r.dy;
            op.state.pen_colour = r.grid ? c.col_grid : c.col_fore;
            op.state.pen_style = r.grid ? PenStyle::psDot : PenStyle::psSolid;
            out.push_back(op);
        }
    return out;
}

// The time grid of u(t): 17 lines, each with its second stroke from 15 to 158.
std::vector<LineRun> u_time_grid()
{
    std::vector<LineRun> runs;
    for (int i = 0; i <= 16; ++i) {
        runs.push_back({1, 10, 375 + 20 * i, 335, 375 + 20 * i, 0, 0, true});
        // The second stroke follows its own line directly, not after the whole grid, so the two
        // are added in the same pass. Rows run from 375 to 375 + 16 · 20 = 695, both ends
        // included.
        runs.push_back({1, 15, 375 + 20 * i, 158, 375 + 20 * i, 0, 0, true});
    }
    return runs;
}

// The time grid of i(t): 16 lines, each in two strokes around the t axis at zero_y.
std::vector<LineRun> i_time_grid(int zero_y)
{
    std::vector<LineRun> runs;
    // Starts at 1 because column 365, the start of the period, carries the axis and not a grid
    // line.
    for (int i = 1; i <= 16; ++i) {
        runs.push_back({1, 365 + 20 * i, 348, 365 + 20 * i, zero_y + 10, 0, 0, true});
        runs.push_back({1, 365 + 20 * i, zero_y + 8, 365 + 20 * i, 25, 0, 0, true});
    }
    return runs;
}

// Joins runs in the order written, which lets the expected lists below read in drawing order. The
// left list is taken by value, so the named operands remain unchanged.
std::vector<LineRun> operator+(std::vector<LineRun> a, const std::vector<LineRun>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TimeDiagrams, EveryThinLineInOrder)
{
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> change;
        std::vector<LineRun> runs;
    };
    // Defaults: zero_x = 111, zero_y = 339.
    const std::vector<LineRun> defaults =
        std::vector<LineRun>{{14, 127, 375, 127, 696, 16, 0, true}, {6, 15, 375, 15, 696, 16, 0, true}} + u_time_grid() +
        std::vector<LineRun>{{1, 111, 370, 111, 710, 0, 0, false}, {1, 111, 710, 105, 704, 0, 0, false},
                             {1, 111, 710, 117, 704, 0, 0, false}, {1, 10, 375, 350, 375, 0, 0, false},
                             {1, 350, 375, 344, 381, 0, 0, false}, {1, 350, 375, 344, 369, 0, 0, false},
                             {1, 15, 380, 15, 370, 0, 0, false},   {1, 335, 380, 335, 370, 0, 0, false}} +
        i_time_grid(339) +
        std::vector<LineRun>{{1, 365, 350, 365, 10, 0, 0, false},  {1, 365, 10, 359, 16, 0, 0, false},
                             {1, 365, 10, 371, 16, 0, 0, false},   {1, 362, 25, 369, 25, 0, 0, false},
                             {1, 362, 345, 369, 345, 0, 0, false}, {1, 360, 339, 701, 339, 0, 0, false},
                             {1, 700, 339, 694, 333, 0, 0, false}, {1, 700, 339, 694, 345, 0, 0, false}};
    // u between 5 and 15 V and only positive currents: the t axes lie on the squares' left and
    // bottom edges, every voltage line right of the axis, no gap in the i(t) time grid.
    const std::vector<LineRun> on_edges =
        std::vector<LineRun>{{20, 31, 375, 31, 696, 16, 0, true}} + u_time_grid() +
        std::vector<LineRun>{{1, 15, 370, 15, 710, 0, 0, false},   {1, 15, 710, 9, 704, 0, 0, false},
                             {1, 15, 710, 21, 704, 0, 0, false},   {1, 10, 375, 350, 375, 0, 0, false},
                             {1, 350, 375, 344, 381, 0, 0, false}, {1, 350, 375, 344, 369, 0, 0, false},
                             {1, 15, 380, 15, 370, 0, 0, false},   {1, 335, 380, 335, 370, 0, 0, false}} +
        i_time_grid(345) +
        std::vector<LineRun>{{1, 365, 350, 365, 10, 0, 0, false},  {1, 365, 10, 359, 16, 0, 0, false},
                             {1, 365, 10, 371, 16, 0, 0, false},   {1, 362, 25, 369, 25, 0, 0, false},
                             {1, 362, 345, 369, 345, 0, 0, false}, {1, 360, 345, 701, 345, 0, 0, false},
                             {1, 700, 345, 694, 339, 0, 0, false}, {1, 700, 345, 694, 351, 0, 0, false}};
    // Both lists expand to 102 lines: 20 voltage columns, 34 strokes of one time grid, 8 lines for
    // its axes, 32 strokes of the other grid and 8 lines for its axes.
    const Case cases[] = {
        {"defaults", {}, defaults},
        {"axes on the edges", [](ProgramState& s) { s.model.u0 = 10.0L; }, on_edges},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = time_diagrams_drawn(c.change);
        // Pen width 1 leaves out the two curves and keeps grids, axes, arrow heads and ticks.
        const std::vector<Op> got =
            select(d.canvas.lines(), [](const Op& op) { return op.state.pen_width == 1; });
        const std::vector<Op> want = expand(c.runs, d.state.colours);
        // Stops on a different number of lines, since the loop indexes both lists and one extra
        // line would shift the comparisons after it.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ((std::array{got[k].x1, got[k].y1, got[k].x2, got[k].y2}),
                      (std::array{want[k].x1, want[k].y1, want[k].x2, want[k].y2}));
            // The expected colours come from the same state that was drawn, so the test checks
            // which role a line has and not a fixed colour value.
            EXPECT_EQ(got[k].state.pen_colour, want[k].state.pen_colour);
            EXPECT_EQ(got[k].state.pen_style, want[k].state.pen_style);
        }
    }
}

}  // namespace
}  // namespace lumira
