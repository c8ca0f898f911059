#include <gtest/gtest.h>

#include "diagrams/characteristic.h"
#include "diagrams/construction.h"
#include "drawing_fixture.h"

namespace lumira {
namespace {

using test::ready_state;

using test::Drawn;

Drawn construct(int drive_item)
{
    Drawn d{ready_state([&](ProgramState& s) { s.drive_item = drive_item; }), {}};
    draw_characteristic(d.canvas, d.state);
    d.canvas.clear_log();
    run_construction(d.canvas, d.state, [&](int ms) { d.canvas.record_pause(ms); });
    return d;
}

struct Centre {
    int x, y;
    bool operator==(const Centre&) const = default;
};

Centre centre(const Op& ellipse) { return {ellipse.x1 + 4, ellipse.y1 + 4}; }

TEST(Construction, MarkPointDrawsANinePixelCircle)
{
    RecordingCanvas c;
    Colours colours;
    colours.col_mark = 0x808080;
    c.set_pen_style(PenStyle::psDot);
    c.set_pen_width(3);
    mark_point(c, colours, 15, 375);
    ASSERT_EQ(c.ops().size(), 1u);
    const Op& e = c.ops()[0];
    EXPECT_EQ(e.kind, OpKind::ellipse);
    EXPECT_EQ((std::array{e.x1, e.y1, e.x2, e.y2}), (std::array{11, 371, 20, 380}));
    EXPECT_EQ(e.state.pen_style, PenStyle::psSolid);
    EXPECT_EQ(e.state.pen_colour, 0x808080u);
    EXPECT_EQ(e.state.pen_width, 1);
}

TEST(Construction, PointsOfSelectedInstants)
{
    struct Case {
        const char* name;
        int drive_item, instant;
        Centre voltage, characteristic, current;
    } cases[] = {
        {"sine k=0", 0, 0, {175, 375}, {175, 316}, {365, 316}},
        {"sine k=4", 0, 4, {335, 455}, {335, 25}, {445, 25}},
        {"sine k=12", 0, 12, {15, 615}, {15, 345}, {605, 345}},
        {"sine k=16", 0, 16, {175, 695}, {175, 316}, {685, 316}},
        {"cosine k=0", 1, 0, {335, 375}, {335, 25}, {365, 25}},
        {"cosine k=8", 1, 8, {15, 535}, {15, 345}, {525, 345}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn d = construct(k.drive_item);
        const auto markers = d.canvas.of_kind(OpKind::ellipse);
        ASSERT_EQ(markers.size(), 51u);
        EXPECT_EQ(centre(markers[3 * k.instant]), k.voltage);
        EXPECT_EQ(centre(markers[3 * k.instant + 1]), k.characteristic);
        EXPECT_EQ(centre(markers[3 * k.instant + 2]), k.current);
    }
}

TEST(Construction, StrokesAndPausesInOrder)
{
    const Drawn d = construct(0);
    const auto& ops = d.canvas.ops();
    const OpKind per_instant[] = {
        OpKind::ellipse, OpKind::move, OpKind::line, OpKind::pause,  // voltage point, stroke from the t axis
        OpKind::move,    OpKind::line, OpKind::pause,                // up to the characteristic
        OpKind::ellipse, OpKind::move, OpKind::line, OpKind::pause,  // across into i(t)
        OpKind::ellipse, OpKind::move, OpKind::line, OpKind::pause,  // down to the t axis
    };
    const int pauses[] = {350, 350, 350, 1000};
    const std::size_t n = std::size(per_instant);
    ASSERT_EQ(ops.size(), 17 * n);
    int total = 0, pause_index = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ops[i].kind, per_instant[i % n]);
        if (ops[i].kind == OpKind::pause) {
            EXPECT_EQ(ops[i].x1, pauses[pause_index++ % 4]);
            total += ops[i].x1;
        }
        if (ops[i].kind == OpKind::line) {
            EXPECT_EQ(ops[i].state.pen_style, PenStyle::psSolid);
            EXPECT_EQ(ops[i].state.pen_colour, d.state.colours.col_mark);
            EXPECT_EQ(ops[i].state.pen_width, 1);
        }
    }
    EXPECT_EQ(total, 17 * 2050);

    // The strokes of instant 0 (zero_x = 111, zero_y = 339).
    const auto lines = d.canvas.lines();
    const std::array<int, 4> first[] = {{111, 375, 177, 375}, {175, 375, 175, 316}, {175, 316, 365, 316}, {365, 316, 365, 339}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((std::array{lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}), first[i]);
}

// A point left of the time axis: the first stroke runs leftward and ends inside the marker.
TEST(Construction, LeftwardStrokeFromTheTimeAxis)
{
    const Drawn d = construct(0);
    const auto lines = d.canvas.lines();
    const Op& stroke = lines[4 * 12];  // instant 12, u = −3
    EXPECT_EQ((std::array{stroke.x1, stroke.y1, stroke.x2, stroke.y2}), (std::array{111, 615, 17, 615}));
}

}  // namespace
}  // namespace lumira
