// "Kennlinie formen" in the core: the five points solved for C0 … C4 as the fields show them,
// the drag with its held range, the key steps, the refusals and the steps back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "diagrams/recording_canvas.h"
#include "diagrams/scales.h"
#include "fake_shell.h"
#include "language/texts.h"
#include "model/entry_check.h"
#include "program/program.h"
#include "program/shaping.h"

namespace lumira {
namespace {

using test::FakeShell;

constexpr Field coefficient_fields[] = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

// The row of current i under fixed scales, unrounded: a pixel's distance is measured exactly.
long double row_of(const ProgramState& s, long double i)
{
    const Scales& c = s.scales;
    return (s.layout.centre_y + 160) - (i - c.i_lo.value()) / (c.i_hi - c.i_lo).value() * 320.0L;
}

long double current_of(const Params& p, int k) { return i_of_u(p, shape_voltage(p, k)).value(); }

struct ShapeCore : ::testing::Test {
    FakeShell shell;
    RecordingCanvas canvas;
    std::optional<Program> core;

    void start(Params model = {})
    {
        ProgramState initial;
        initial.model = model;
        core.emplace(shell, canvas, initial);
        core->start();
        core->toggle_shaping();
        shell.boxes.clear();
    }
    // What the fields show now, C0 … C4.
    std::array<std::string, 5> coefficient_texts() const
    {
        std::array<std::string, 5> t;
        for (std::size_t n = 0; n < 5; ++n) t[n] = shell.fields[std::size_t(coefficient_fields[n])];
        return t;
    }
    // Handle k dragged from where it is by `rows` pixels (negative: up), let go there.
    bool drag(int k, double rows)
    {
        core->begin_shape_drag(k);
        for (int step = 1; step <= 4; ++step) core->drag_shape(rows * step / 4);
        return core->end_shape_drag(rows);
    }
    // Handle k taken to current i by a drag held at the current scales.
    void drag_to(int k, Real i)
    {
        const Scales& s = core->state().scales;
        const Real from = i_of_u(core->state().model, shape_voltage(core->state().model, k));
        const double rows = double(((from - i) / (s.i_hi - s.i_lo) * 320.0L).value());
        core->begin_shape_drag(k);
        core->drag_shape(rows);
        core->end_shape_drag(rows);
    }
};

struct DriveCase {
    const char* name;
    long double u0, u1;
};
constexpr DriveCase drive_cases[] = {
    {"defaults", 2.0L, 5.0L},
    {"symmetric", 0.0L, 5.0L},
    {"negative amplitude", 1.0L, -3.0L},
    {"near zero", 0.5L, 2.0L},
};

// The curve goes through the dragged point, and the four others stay within a pixel, under
// the range held during the drag; the fields show exactly what is analysed.
TEST_F(ShapeCore, ADragPassesThroughTheNewPointAndKeepsTheOthers)
{
    for (const DriveCase& d : drive_cases) {
        for (int k = 0; k < shape_handle_count; ++k) {
            for (const double rows : {-40.0, 25.0}) {
                SCOPED_TRACE(std::string(d.name) + " handle " + std::to_string(k) + " rows " + std::to_string(rows));
                Params model;
                model.u0 = d.u0;
                model.u1 = d.u1;
                start(model);
                const ProgramState held = core->state();  // the scales the drag is held in
                const Params before = held.model;
                const Real target = Real(current_of(before, k)) - Real((long double)rows) * (held.scales.i_hi - held.scales.i_lo) / 320.0L;
                core->begin_shape_drag(k);
                core->drag_shape(rows);
                const Params& after = core->state().model;
                for (int j = 0; j < shape_handle_count; ++j) {
                    const long double want = j == k ? row_of(held, target.value()) : row_of(held, current_of(before, j));
                    EXPECT_LE(std::fabs(row_of(held, current_of(after, j)) - want), 1.0L) << "handle " << j;
                }
                for (Field f : coefficient_fields) {
                    Params m = after;
                    const EntryResult read = check_entry(f, shell.fields[std::size_t(f)]);
                    ASSERT_TRUE(std::holds_alternative<Accepted>(read));
                    EXPECT_EQ(std::get<Accepted>(read).value.value(), parameter_of(m, f).value());
                    EXPECT_EQ(shell.fields[std::size_t(f)], core->field_text(f));
                }
                EXPECT_TRUE(shell.boxes.empty());
            }
        }
    }
}

// The solve is exact: a handle put where it already is gives the coefficients back as typed.
TEST_F(ShapeCore, AHandleLeftWhereItIsGivesTheTypedCoefficients)
{
    const Params p;
    for (int k = 0; k < shape_handle_count; ++k) {
        const ShapeResult r = shaped_model(p, k, i_of_u(p, shape_voltage(p, k)));
        ASSERT_TRUE(std::holds_alternative<ShapedModel>(r));
        const auto& texts = std::get<ShapedModel>(r).texts;
        EXPECT_EQ(texts[0], "1.0000E-003");
        EXPECT_EQ(texts[1], "1.0000E-003");
        EXPECT_EQ(texts[2], "8.0000E-005");
        EXPECT_EQ(texts[3], "3.2000E-005");
        EXPECT_EQ(texts[4], "1.2800E-005");
    }
}

TEST_F(ShapeCore, HandlesSitAtTheEndsQuartersAndMiddleOfTheDrive)
{
    Params p;
    p.u0 = 1.0L;
    p.u1 = -4.0L;
    const long double want[] = {-3.0L, -1.0L, 1.0L, 3.0L, 5.0L};
    for (int k = 0; k < shape_handle_count; ++k) EXPECT_EQ(shape_voltage(p, k).value(), want[k]);
}

// The even harmonics vanish when the curve is made point-symmetric about the operating point
// Uo: the outer and inner handles on the left to the mirror images of those on the right.
TEST_F(ShapeCore, ASymmetricCubicHasNoEvenHarmonics)
{
    start();  // the defaults: Uo = 2 V, U1 = 5 V
    for (int k : {0, 1}) {
        const Params& m = core->state().model;
        const Real middle = i_of_u(m, shape_voltage(m, 2));
        drag_to(k, middle + middle - i_of_u(m, shape_voltage(m, 4 - k)));
    }
    const Fourier& f = core->state().fourier;
    EXPECT_LT(std::fabs(f.amp_n[2].value()), 1e-4L * f.amp_n[1].value());
    EXPECT_LT(std::fabs(f.amp_n[4].value()), 1e-4L * f.amp_n[1].value());
    EXPECT_GT(f.amp_n[3].value(), 1e-3L * f.amp_n[1].value());  // a cubic still
    // Before, the defaults have strong even harmonics: the test shows the change.
    ProgramState plain;
    fourier_series(plain.model, 0, plain.fourier);
    EXPECT_GT(plain.fourier.amp_n[2].value(), 0.1L * plain.fourier.amp_n[1].value());
}

// A straight characteristic: the three inner handles onto the line through the ends; the
// Klirrfaktor goes to 0 (within the five digits' rounding).
TEST_F(ShapeCore, AStraightCurveHasNoDistortion)
{
    start();
    for (int k : {1, 2, 3}) {
        const Params& m = core->state().model;
        const Real i0 = i_of_u(m, shape_voltage(m, 0)), i4 = i_of_u(m, shape_voltage(m, 4));
        drag_to(k, i0 + (i4 - i0) * Real(k) / 4.0L);
    }
    ASSERT_TRUE(core->state().fourier.dist_factor);
    EXPECT_LT(core->state().fourier.dist_factor->value(), 1e-4L);
}

// While the pointer is down the current's range stays (the handle under it); let go, the
// range is the curve's again.
TEST_F(ShapeCore, TheCurrentsRangeIsHeldDuringTheDragAndRescaledAfter)
{
    start();
    const Scales s0 = core->state().scales;
    core->begin_shape_drag(4);  // the top handle down by a quarter of the square
    const int shown_now = shell.shown_now;
    core->drag_shape(80);
    EXPECT_EQ(shell.shown_now, shown_now);  // a move's frame is shown once, when drawn
    EXPECT_GT(shell.shown_later, 0);
    EXPECT_EQ(core->state().scales.i_hi.value(), s0.i_hi.value());
    EXPECT_LE(core->state().scales.i_lo.value(), s0.i_lo.value());  // widened only where the curve leaves it
    core->end_shape_drag(80);
    EXPECT_EQ(shell.shown_now, shown_now + 1);  // the end's redraw as every other
    EXPECT_LT(core->state().scales.i_hi.value(), s0.i_hi.value());
    EXPECT_EQ(core->state().scales.i_hi.value(), core->state().scales.i_max.value());
}

// A coefficient beyond the fields' range is not taken: the curve returns to where the drag
// began, one box says why, and there is no step to undo.
TEST_F(ShapeCore, ARefusedDragChangesNothing)
{
    Params model;
    model.u0 = 0.0L;
    model.u1 = 0.001L;  // 1 mV: a small change of current asks for a huge C4
    start(model);
    const auto fields = coefficient_texts();
    const Params before = core->state().model;
    core->begin_shape_drag(0);
    core->drag_shape(-1e6);  // far above the square: about 3 A
    EXPECT_TRUE(shell.boxes.empty());  // a move is not boxed, it leaves the last curve
    EXPECT_FALSE(core->end_shape_drag(-1e6));
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_NE(shell.boxes[0].text.find("C4 = "), std::string::npos) << shell.boxes[0].text;
    EXPECT_EQ(coefficient_texts(), fields);
    for (Field f : coefficient_fields) {
        Params a = core->state().model, b = before;
        EXPECT_EQ(parameter_of(a, f).value(), parameter_of(b, f).value());
    }
    EXPECT_FALSE(core->can_undo_shape());
    EXPECT_FALSE(core->shape_dragging());
    // Key steps there, ten grid steps each, come to one that is refused the same way.
    bool refused = false;
    for (int n = 0; n < 40 && !refused; ++n) {
        const auto shown = coefficient_texts();
        refused = !core->step_shape(0, 1, true);
        if (refused) {
            EXPECT_EQ(coefficient_texts(), shown);
            EXPECT_EQ(shell.boxes.size(), 2u);
        }
    }
    EXPECT_TRUE(refused);
}

// Every step back restores the fields exactly as they were, down to the start.
TEST_F(ShapeCore, UndoRestoresTheFieldsExactly)
{
    start();
    std::vector<std::array<std::string, 5>> seen{coefficient_texts()};
    EXPECT_TRUE(drag(4, 60));
    seen.push_back(coefficient_texts());
    EXPECT_TRUE(core->step_shape(1, -1, true));
    seen.push_back(coefficient_texts());
    EXPECT_TRUE(drag(2, -30));
    seen.push_back(coefficient_texts());
    EXPECT_TRUE(core->can_undo_shape());
    EXPECT_FALSE(drag(3, 0));  // no change: no step
    EXPECT_TRUE(core->can_undo_shape());
    EXPECT_EQ(coefficient_texts(), seen.back());
    for (std::size_t n = seen.size() - 1; n > 0; --n) {
        EXPECT_EQ(coefficient_texts(), seen[n]);
        ASSERT_TRUE(core->undo_shape()) << "step " << n;
        EXPECT_EQ(coefficient_texts(), seen[n - 1]) << "after undoing step " << n;
    }
    EXPECT_FALSE(core->undo_shape());
    const Params defaults;
    Params now = core->state().model;
    EXPECT_EQ(now.c3.value(), defaults.c3.value());
}

// A value typed since the last step ends the history: Ctrl+Z would otherwise take it back too.
TEST_F(ShapeCore, ATypedValueEndsTheHistory)
{
    start();
    ASSERT_TRUE(drag(3, 20));
    EXPECT_TRUE(core->can_undo_shape());
    core->check_input(Field::c0, "0.002");
    EXPECT_FALSE(core->can_undo_shape());
    EXPECT_FALSE(core->undo_shape());
    EXPECT_EQ(shell.fields[std::size_t(Field::c0)], " 2.0000E-003");
}

// In the teaching mode a shaped curve is a new exercise, its solutions hidden again.
TEST_F(ShapeCore, AShapedCurveIsANewExercise)
{
    start();
    core->toggle_teaching();
    core->solve_teaching();
    const int exercise = core->state().teaching.exercise;
    ASSERT_TRUE(drag(2, 20));
    EXPECT_GT(core->state().teaching.exercise, exercise);
    EXPECT_FALSE(core->state().teaching.solved);
}

// A key step moves the handle by one grid step of the current (16 pixels), Shift by ten.
TEST_F(ShapeCore, AKeyStepMovesByTheCurrentsGrid)
{
    for (const bool large : {false, true}) {
        start();
        const ProgramState before = core->state();
        const long double step = (before.scales.i_hi - before.scales.i_lo).value() / 20.0L * (large ? 10 : 1);
        ASSERT_TRUE(core->step_shape(2, -1, large));
        const long double pixel = (before.scales.i_hi - before.scales.i_lo).value() / 320.0L;
        EXPECT_NEAR(current_of(core->state().model, 2), current_of(before.model, 2) - step, pixel);
        for (int j : {0, 1, 3, 4}) EXPECT_NEAR(current_of(core->state().model, j), current_of(before.model, j), pixel);
    }
    const std::string notice = shape_notice(core->state(), 2);
    EXPECT_EQ(notice.rfind("Griff 3 von 5: u = 2.0000E+000 V, i = ", 0), 0u) << notice;
    EXPECT_NE(notice.find("Klirrfaktor"), std::string::npos) << notice;
}

TEST_F(ShapeCore, TheHitTestTakesTheNearestHandleWithinTheRadius)
{
    start();
    const ProgramState& s = core->state();
    const ShapePixel c = *shape_handle_pixel(s, 1);
    struct {
        int dx, dy, radius;
        std::optional<int> want;
    } cases[] = {
        {0, 0, shape_grab_radius_mouse, 1},
        {0, shape_grab_radius_mouse, shape_grab_radius_mouse, 1},
        {8, 8, shape_grab_radius_mouse, std::nullopt},  // 11.3 px away
        {8, 8, shape_grab_radius_touch, 1},
        {0, -shape_grab_radius_touch - 1, shape_grab_radius_touch, std::nullopt},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.dx) + "," + std::to_string(t.dy) + " r " + std::to_string(t.radius));
        EXPECT_EQ(shape_handle_at(s, c.x + t.dx, c.y + t.dy, t.radius), t.want);
    }
    core->toggle(Toggle::characteristic);  // the curve hidden: no rings to grab
    EXPECT_EQ(shape_handle_at(core->state(), c.x, c.y, shape_grab_radius_mouse), std::nullopt);
    canvas.clear_log();
    core->redraw_all();
    EXPECT_TRUE(canvas.of_kind(OpKind::ellipse).empty());
}

// Off (the default) nothing of the picture changes; on, each handle is a ring on the curve,
// the focused one with a second ring.
TEST_F(ShapeCore, TheRingsAreDrawnOnlyWhenShaping)
{
    FakeShell fresh;
    RecordingCanvas plain;
    Program off(fresh, plain);
    off.start();
    EXPECT_TRUE(plain.of_kind(OpKind::ellipse).empty());

    start();
    canvas.clear_log();
    core->focus_shape_handle(3);
    const std::vector<Op> rings = canvas.of_kind(OpKind::ellipse);
    ASSERT_EQ(rings.size(), 6u);
    const ShapePixel c = *shape_handle_pixel(core->state(), 3);
    EXPECT_EQ(rings[4].x1, c.x - shape_focus_radius);
    EXPECT_EQ(rings[4].y2, c.y + shape_focus_radius + 1);
    for (int k = 0; k < shape_handle_count; ++k) {
        const ShapePixel h = *shape_handle_pixel(core->state(), k);
        const Op& ring = rings[std::size_t(k < 4 ? k : 5)];
        EXPECT_EQ(ring.x1, h.x - shape_ring_radius);
        EXPECT_EQ(ring.y1, h.y - shape_ring_radius);
        // On the curve: the handle's row is the curve's at its column.
        EXPECT_EQ(h.y, y_of_i(core->state().scales, core->state().layout,
                              i_of_u(core->state().model, shape_voltage(core->state().model, k))));
    }
}

}  // namespace
}  // namespace lumira
