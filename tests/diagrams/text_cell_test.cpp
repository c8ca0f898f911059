// Where every canvas places a text: the cell at (x, y), the baseline at the ascent, nothing
// for a text that cannot reach the area, the width measured only when it decides something.
#include <gtest/gtest.h>

#include "diagrams/text_cell.h"

namespace lumira {
namespace {

TEST(TextCell, PlacedAtItsCornerOrLeftOutWhenItCannotShow)
{
    // A 100 × 50 area, a font 12 high with its baseline 10 below the top, every text 30 wide.
    const struct {
        const char* name;
        int x, y;
        const char* text;
        bool filled;
        bool shown;
        long long width;  // measured: 30, else 0
        int measured;     // times the width was asked for
    } cases[] = {
        {"inside, no fill", 5, 7, "ab", false, true, 0, 0},
        {"inside, filled", 5, 7, "ab", true, true, 30, 1},
        {"empty", 5, 7, "", true, false, 0, 0},
        {"at the right edge", 100, 7, "ab", false, false, 0, 0},
        {"at the bottom edge", 5, 50, "ab", false, false, 0, 0},
        {"above, a glyph still reaching in", 5, -15, "ab", false, true, 0, 0},
        {"above, out of reach", 5, -16, "ab", false, false, 0, 0},
        {"left, its end inside", -20, 7, "ab", false, true, 30, 1},
        {"left, a glyph still reaching in", -33, 7, "ab", false, true, 30, 1},
        {"left, out of reach", -34, 7, "ab", true, false, 30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int measured = 0;
        const auto width = [&measured](std::string_view) {
            ++measured;
            return 30;
        };
        const std::optional<TextCell> cell = text_cell(c.x, c.y, c.text, 12, 10, c.filled, 100, 50, width);
        EXPECT_EQ(measured, c.measured);
        ASSERT_EQ(cell.has_value(), c.shown);
        if (!cell) continue;
        EXPECT_EQ(cell->left, c.x);
        EXPECT_EQ(cell->top, c.y);
        EXPECT_EQ(cell->width, c.width);
        EXPECT_EQ(cell->height, 12);
        EXPECT_EQ(cell->baseline, c.y + 10);
    }
}

TEST(TextCell, OnlyASolidBrushFillsTheCell)
{
    CanvasState st;
    st.brush_colour = 0x123456;
    ASSERT_NE(text_cell_fill(st), nullptr);
    EXPECT_EQ(*text_cell_fill(st), 0x123456u);
    st.brush_style = BrushStyle::bsClear;
    EXPECT_EQ(text_cell_fill(st), nullptr);
}

}  // namespace
}  // namespace lumira
