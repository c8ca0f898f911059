#include <gtest/gtest.h>

#include "diagrams/colours.h"

namespace lumira {
namespace {

struct Scheme {
    const char* name;
    bool colour_mode, inverted;
    Colour fore, table, grid, chr, rule, volt, curr, mark, window;
};

constexpr Scheme schemes[] = {
    {"normal", true, false, 0xFFFFFF, 0xC0C0C0, 0x808080, 0xFF00FF, 0xFFFFFF, 0x00FFFF, 0xFFFF00, 0xC0C0C0, 0x000000},
    {"inverted", true, true, 0x000000, 0x808080, 0xC0C0C0, 0xFF00FF, 0x000000, 0x0000FF, 0xFF0000, 0x808080, 0xFFFFFF},
    {"mono", false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF},
    {"mono inverted", false, true, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF},
};

TEST(SetColours, WritesEverySlotOfTheScheme)
{
    for (const Scheme& s : schemes) {
        SCOPED_TRACE(s.name);
        Colours c;
        c.col_char = 0x123456;  // stale values must all be replaced
        c.window_font = 0x654321;
        set_colours(DisplayFlags{s.inverted, s.colour_mode, true, true}, c);
        EXPECT_EQ(c.col_fore, s.fore);
        EXPECT_EQ(c.col_table, s.table);
        EXPECT_EQ(c.col_grid, s.grid);
        EXPECT_EQ(c.col_char, s.chr);
        EXPECT_EQ(c.col_rule, s.rule);
        EXPECT_EQ(c.col_volt, s.volt);
        EXPECT_EQ(c.col_curr, s.curr);
        EXPECT_EQ(c.col_mark, s.mark);
        EXPECT_EQ(c.window, s.window);
        EXPECT_EQ(c.window_font, s.fore);
    }
}

// The colour-mode button through a sequence of toggles, each followed by set_colours.
TEST(SetColours, ColourModeButtonVisibilityFollowsTheToggles)
{
    enum Toggle { start, invert, colour };
    struct Step {
        Toggle toggle;
        bool visible;
    } steps[] = {
        {start, false},   // normal scheme hides it
        {invert, true},   // inverted scheme shows it
        {colour, true},   // black on white leaves it as it was
        {colour, true},   // back to the inverted colour scheme
        {colour, true},   // black on white again
        {invert, true},   // inverted flag flipped in black on white: nothing visible changes
        {colour, false},  // colour mode, not inverted: hidden
    };
    DisplayFlags f;
    Colours c;
    ASSERT_TRUE(c.b_sw_visible);
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        if (s.toggle == invert) f.inverted = !f.inverted;
        if (s.toggle == colour) f.colour_mode = !f.colour_mode;
        set_colours(f, c);
        EXPECT_EQ(c.b_sw_visible, s.visible);
    }
}

TEST(SetColours, BlackOnWhiteDoesNotTouchTheButton)
{
    for (bool before : {false, true}) {
        Colours c;
        c.b_sw_visible = before;
        set_colours(DisplayFlags{false, false, true, true}, c);
        EXPECT_EQ(c.b_sw_visible, before);
    }
}

}  // namespace
}  // namespace lumira
