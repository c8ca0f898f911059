// The construction that follows the mouse: at t = k·T/16 it draws the strokes of instant k of
// the point-by-point construction, in its own pen, with the values at the instant beside it.
#include <gtest/gtest.h>

#include "diagrams/characteristic.h"
#include "diagrams/construction.h"
#include "model/number_format.h"
#include "drawing_fixture.h"

namespace lumira {
namespace {

using test::ready_state;

struct Stroke {
    OpKind kind;
    int x1, y1, x2, y2;
    Colour pen;
    int width;
    PenStyle style;
    bool operator==(const Stroke&) const = default;
};

std::vector<Stroke> strokes_of(const std::vector<Op>& ops)
{
    std::vector<Stroke> v;
    for (const Op& op : ops)
        if (op.kind == OpKind::line || op.kind == OpKind::ellipse || op.kind == OpKind::move)
            v.push_back({op.kind, op.x1, op.y1, op.x2, op.y2, op.state.pen_colour, op.state.pen_width, op.state.pen_style});
    return v;
}

TEST(Instant, AtTheSixteenthsItEqualsTheConstructionsInstants)
{
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> change;
    } cases[] = {
        {"defaults sine", [](ProgramState&) {}},
        {"defaults cosine", [](ProgramState& s) { s.drive_item = 1; }},
        {"negative amplitude", [](ProgramState& s) { s.model.u1 = -3.0L; }},
        {"square law, cosine", [](ProgramState& s) {
             s.model = {0.0L, 5.0L, 0.0L, 0.0L, 0.001L, 0.0L, 0.0L};
             s.drive_item = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = ready_state(c.change);
        RecordingCanvas scratch;
        draw_characteristic(scratch, state);

        RecordingCanvas run;
        run_construction(run, state, [&](int ms) { run.record_pause(ms); });
        // Instant k is the k-th stretch between its long pauses.
        std::vector<std::vector<Op>> instants(1);
        for (const Op& op : run.ops()) {
            if (op.kind == OpKind::pause && op.x1 == 1000)
                instants.emplace_back();
            else if (op.kind != OpKind::pause)
                instants.back().push_back(op);
        }
        instants.pop_back();
        ASSERT_EQ(instants.size(), 17u);
        for (int k = 0; k <= 16; ++k) {
            SCOPED_TRACE(k);
            RecordingCanvas overlay;
            overlay.set_pen_style(PenStyle::psDot);  // whatever the canvas holds: the instant sets its pen
            draw_instant_at(overlay, state, 20 * k);
            std::vector<Stroke> expected = strokes_of(instants[k]);
            for (Stroke& s : expected) {  // the same strokes in the following pen
                s.pen = following_pen(state.colours).colour;
                s.width = following_pen(state.colours).width;
            }
            EXPECT_EQ(strokes_of(overlay.ops()), expected);
        }
    }
}

TEST(Instant, StandsOutInEverySchemeAndShowsItsValues)
{
    struct Case {
        const char* name;
        bool colour_mode, inverted;
    } cases[] = {{"colour", true, false}, {"inverted", true, true}, {"mono", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = ready_state([&](ProgramState& s) {
            s.flags.colour_mode = c.colour_mode;
            s.flags.inverted = c.inverted;
        });
        RecordingCanvas scratch;
        draw_characteristic(scratch, state);
        RecordingCanvas overlay;
        draw_instant_at(overlay, state, 80);  // t = T/4: the sine's crest, u = Uo + U1 = 7 V
        const InstantPen pen = following_pen(state.colours);
        EXPECT_NE(pen.colour, state.colours.window);
        EXPECT_GT(pen.width, 1);  // the grid, the axes, the curves' marks are 1 px
        for (const Stroke& s : strokes_of(overlay.ops())) {
            EXPECT_EQ(s.pen, pen.colour);
            EXPECT_EQ(s.width, pen.width);
        }
        const Real i = i_of_u(state.model, 7.0L);
        for (const std::string& text : {std::string("t/T = 0.25"), std::string("u(t) = 7.0000E+000 V"),
                                        "i(t) = " + format_e5(i) + " A"}) {
            const Op* op = overlay.find_text(text);
            ASSERT_NE(op, nullptr) << text;
            EXPECT_EQ(op->state.font_colour, state.colours.col_fore);
            EXPECT_GE(op->x1, 0);
            EXPECT_LE(op->x1 + overlay.text_width(text), 1010);
        }
    }
}

TEST(Instant, NearThePeriodsEndTheValuesStayInTheirRoom)
{
    // At t/T = 0.91 the values run past the i(t) square: the window shows them there, a shell
    // that shows only the square (the page on a phone) names it as their room.
    ProgramState state = ready_state();
    RecordingCanvas scratch;
    draw_characteristic(scratch, state);
    const int xt = 365 + 290;
    struct Case {
        const char* name;
        InstantRoom room;
        bool right_of_the_point;
    } cases[] = {
        {"the window", {}, true},
        {"the i(t) square", {360, 0, 720, 360}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas overlay;
        draw_instant_at(overlay, state, 290, c.room);
        const auto lines = overlay.of_kind(OpKind::text);
        ASSERT_EQ(lines.size(), 3u);
        for (const Op& op : lines) {
            EXPECT_EQ(op.x1 > xt, c.right_of_the_point);
            EXPECT_GE(op.x1, c.room.left);
            EXPECT_LE(op.x1 + overlay.text_width(op.text), c.room.right);
            EXPECT_GE(op.y1, c.room.top);
            EXPECT_LE(op.y1 + 13, c.room.bottom);
        }
    }
}

TEST(Instant, BetweenTheSixteenthsThePointsLieOnTheRowAndColumnOfTheirSample)
{
    ProgramState state = ready_state();
    RecordingCanvas scratch;
    draw_characteristic(scratch, state);
    RecordingCanvas c;
    draw_instant_at(c, state, 33);
    const auto markers = c.of_kind(OpKind::ellipse);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].y1 + 4, 375 + 33);  // voltage point on row row2_y + 33
    EXPECT_EQ(markers[2].x1 + 4, 365 + 33);  // current point on column col2_x + 33
    EXPECT_EQ(markers[1].y1, markers[2].y1); // across at the characteristic's height
}

}  // namespace
}  // namespace lumira
