// The reference's curves in the main picture and its bars in the spectrum: drawn in the
// reference's colour within their squares whatever its values, behind the current curves, hidden
// with them, and without a change to anything else the picture draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagrams/recording_canvas.h"
#include "diagrams/reference.h"
#include "diagrams/spectrum.h"
#include "drawing_fixture.h"
#include "program/program.h"

namespace lumira {
namespace {

using test::ready_state;

std::vector<Op> picture_ops(ProgramState state)
{
    RecordingCanvas canvas;
    draw_picture(canvas, state);
    return canvas.ops();
}

bool in_reference_colour(const Op& op, const ProgramState& s)
{
    return op.kind == OpKind::line && op.state.pen_colour == s.colours.col_ref;
}

// The ops of the picture without the reference's strokes and the moves around them.
std::vector<Op> without_reference(const std::vector<Op>& ops, const ProgramState& s)
{
    std::vector<Op> out;
    for (const Op& op : ops)
        if (op.kind != OpKind::move && !in_reference_colour(op, s)) out.push_back(op);
    return out;
}

bool same_op(const Op& a, const Op& b)
{
    return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text &&
           a.state.pen_colour == b.state.pen_colour && a.state.pen_width == b.state.pen_width &&
           a.state.pen_style == b.state.pen_style && a.state.font_colour == b.state.font_colour &&
           a.state.brush_colour == b.state.brush_colour && a.state.brush_style == b.state.brush_style;
}

TEST(ReferenceCurves, DrawnInTheirSquaresAndNothingElseChanges)
{
    struct Case {
        const char* name;
        Params reference;
        int drive;
        bool inverted, colour;
        int least, most;  // strokes in the reference's colour
    } cases[] = {
        {"the defaults without C3", Params{}, 0, false, true, 400, 642},
        {"far above the scales", {2.0L, 5.0L, 1e5L, 0.0L, 0.0L, 0.0L, 0.0L}, 1, true, true, 0, 0},
        {"crossing the square steeply", {-50.0L, 60.0L, -1e3L, -1e3L, 0.0L, 0.0L, 1e3L}, 0, false, false, 1, 642},
        {"beyond every pixel", {1e9L, 1e9L, 1e10L, 1e10L, 1e10L, 1e10L, 1e10L}, 0, true, false, 0, 642},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState plain;
        plain.model.c3 = 0.0L;
        plain.flags.inverted = c.inverted;
        plain.flags.colour_mode = c.colour;
        ProgramState compared = plain;
        compared.reference = make_reference(c.reference, c.drive);
        const std::vector<Op> a = picture_ops(plain), b = picture_ops(compared);
        const ProgramState drawn = [&] {
            ProgramState s = compared;
            RecordingCanvas canvas;
            draw_picture(canvas, s);
            return s;
        }();
        const Layout& l = drawn.layout;
        int strokes = 0;
        for (const Op& op : b) {
            if (!in_reference_colour(op, drawn)) continue;
            ++strokes;
            EXPECT_EQ(op.state.pen_width, 3);
            const bool characteristic = op.x1 >= l.centre_x - 160 && op.x2 <= l.centre_x + 160;
            const bool current = op.x1 >= l.col2_x && op.x2 <= l.col2_x + 320;
            EXPECT_TRUE(characteristic || current) << op.x1 << " " << op.x2;
            for (int y : {op.y1, op.y2}) {
                EXPECT_GE(y, l.centre_y - 160) << op.x1 << "," << op.y1 << " " << op.x2 << "," << op.y2;
                EXPECT_LE(y, l.centre_y + 160);
            }
        }
        EXPECT_GE(strokes, c.least);
        EXPECT_LE(strokes, c.most);
        // Every other operation as without a reference, in the same order and tools.
        const std::vector<Op> rest = without_reference(b, drawn), before = without_reference(a, drawn);
        ASSERT_EQ(rest.size(), before.size());
        for (std::size_t k = 0; k < rest.size(); ++k) ASSERT_TRUE(same_op(rest[k], before[k])) << k << " " << rest[k].text;
    }
}

// Behind the current curves: each reference curve before its current one; hidden with them.
TEST(ReferenceCurves, BehindTheCurrentCurvesAndHiddenWithThem)
{
    ProgramState s = ready_state();
    s.model.c3 = 0.0L;
    s.reference = make_reference(Params{}, 0);
    const std::vector<Op> ops = picture_ops(s);
    const auto first = [&](Colour colour, int x_from, int x_to) {
        return std::find_if(ops.begin(), ops.end(), [&](const Op& op) {
                   return op.kind == OpKind::line && op.state.pen_colour == colour && op.state.pen_width == 3 && op.x2 >= x_from &&
                          op.x2 <= x_to;
               }) - ops.begin();
    };
    const int left = s.layout.centre_x - 160, right = s.layout.centre_x + 160;
    EXPECT_LT(first(s.colours.col_ref, left, right), first(s.colours.col_char, left, right));
    EXPECT_LT(first(s.colours.col_ref, s.layout.col2_x, s.layout.col2_x + 320), first(s.colours.col_curr, s.layout.col2_x, s.layout.col2_x + 320));

    for (bool characteristic : {false, true}) {
        ProgramState hidden = s;
        (characteristic ? hidden.flags.show_char_curve : hidden.flags.show_i_curve) = false;
        int left_strokes = 0, right_strokes = 0;
        for (const Op& op : picture_ops(hidden))
            if (in_reference_colour(op, s)) ++(op.x2 <= right ? left_strokes : right_strokes);
        EXPECT_EQ(left_strokes == 0, characteristic);
        EXPECT_EQ(right_strokes == 0, !characteristic);
    }
}

// The spectrum: a narrow bar of the reference beside each current one, on one scale, and its
// word in the heading; nothing of it without a reference.
TEST(ReferenceBars, BesideTheCurrentBarsOnOneScale)
{
    ProgramState s = ready_state();
    s.model.c3 = s.model.c4 = 0.0L;
    const auto bars = [](const ProgramState& state, bool db) {
        RecordingCanvas canvas;
        draw_spectrum(canvas, state, {db});
        std::vector<Op> out;
        for (const Op& op : canvas.of_kind(OpKind::rectangle))
            if (op.state.brush_colour == state.colours.col_ref && op.state.brush_style == BrushStyle::bsSolid) out.push_back(op);
        return std::pair{out, canvas.find_text("Vergleich") != nullptr};
    };
    EXPECT_TRUE(bars(s, false).first.empty());
    EXPECT_FALSE(bars(s, false).second);
    s.reference = make_reference(Params{}, 0);
    for (bool db : {false, true}) {
        SCOPED_TRACE(db ? "dB" : "linear");
        const auto [drawn, legend] = bars(s, db);
        EXPECT_TRUE(legend);
        ASSERT_EQ(drawn.size(), 6u);  // the legend's swatch and five bars: the defaults have every harmonic
        const SpectrumLayout L = spectrum_layout({});
        // The two share the current bar's place: the fourth stays clear of the power block.
        for (int n = 0; n <= 4; ++n) {
            const Op& bar = drawn[std::size_t(n) + 1];
            EXPECT_EQ(bar.x1, L.bar_left + L.bar_pitch * n + L.bar_width - 12);
            EXPECT_EQ(bar.x2, L.bar_left + L.bar_pitch * n + L.bar_width);
            EXPECT_EQ(bar.y2, L.bar_base + 1);
        }
        EXPECT_LT(drawn.back().x2, L.power_left);
        RecordingCanvas canvas;
        draw_spectrum(canvas, s, {db});
        int current = 0;
        for (const Op& op : canvas.of_kind(OpKind::rectangle))
            if (op.y2 == L.bar_base + 1 && op.state.brush_colour != s.colours.col_ref) {
                ++current;
                EXPECT_EQ(op.x2 - op.x1, L.bar_width - 12 - 2);  // narrower, a gap before the reference's
            }
        EXPECT_EQ(current, 3);  // without C3 and C4 the current state has no bars 3 and 4
        // The reference's fundamental is the tallest bar of all: the full height.
        if (!db) {
            EXPECT_EQ(drawn[2].y1, L.bar_base - L.bar_height);
        }
    }
}

}  // namespace
}  // namespace lumira
