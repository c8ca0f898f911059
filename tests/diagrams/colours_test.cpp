#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// The slots of a scheme, in one order, for comparing schemes slot by slot.
std::vector<Colour> slots_of(const Colours& c)
{
    return {c.col_fore, c.col_rule, c.col_char, c.col_volt, c.col_curr, c.col_grid, c.col_table, c.col_mark};
}

// Perceived brightness 0 … 255 of a colour.
int brightness(Colour c) { return (299 * int(c >> 16) + 587 * int((c >> 8) & 0xFF) + 114 * int(c & 0xFF)) / 1000; }

TEST(PaperColours, WhitePageWithDarkInkAndMonoAllBlack)
{
    Colours colour, mono;
    colour.b_sw_visible = mono.b_sw_visible = false;
    set_paper_colours(PaperInk::colour, colour);
    set_paper_colours(PaperInk::mono, mono);
    for (const Colours* c : {&colour, &mono}) {
        EXPECT_EQ(c->window, 0xFFFFFFu);
        EXPECT_EQ(c->window_font, 0x000000u);
        EXPECT_EQ(c->col_fore, 0x000000u);
        EXPECT_EQ(c->col_rule, 0x000000u);
        EXPECT_FALSE(c->b_sw_visible);  // the window's button is not the scheme's business
    }
    for (Colour s : slots_of(mono)) EXPECT_EQ(s, 0x000000u);
    // Every ink readable on white; the curves, the panels' values and the characteristic in
    // colours of their own, distinct from black and from each other.
    for (Colour s : slots_of(colour)) EXPECT_LT(brightness(s), 170) << std::hex << s;
    const std::vector<Colour> curves = {colour.col_char, colour.col_volt, colour.col_curr};
    for (std::size_t i = 0; i < curves.size(); ++i) {
        EXPECT_NE(curves[i], 0x000000u);
        const int r = int(curves[i] >> 16), g = int((curves[i] >> 8) & 0xFF), b = int(curves[i] & 0xFF);
        EXPECT_GE(std::max({r, g, b}) - std::min({r, g, b}), 150) << "saturated: " << std::hex << curves[i];
        for (std::size_t j = i + 1; j < curves.size(); ++j) EXPECT_NE(curves[i], curves[j]);
    }
}

// Every colour of a screen scheme's picture has one colour on paper: slots that share a colour
// on screen share it on paper, the window becomes white, anything else stays.
TEST(PaperColours, EachScreenSchemeMapsSlotBySlot)
{
    for (const Scheme& s : schemes) {
        for (PaperInk ink : {PaperInk::colour, PaperInk::mono}) {
            SCOPED_TRACE(std::string(s.name) + (ink == PaperInk::mono ? " → mono" : " → colour"));
            Colours screen, paper;
            set_colours(DisplayFlags{s.inverted, s.colour_mode, true, true}, screen);
            set_paper_colours(ink, paper);
            EXPECT_EQ(paper_colour(screen.window, screen, paper), 0xFFFFFFu);
            EXPECT_EQ(paper_colour(screen.window_font, screen, paper), 0x000000u);
            const std::vector<Colour> from = slots_of(screen), to = slots_of(paper);
            for (std::size_t i = 0; i < from.size(); ++i) {
                if (s.colour_mode) EXPECT_EQ(paper_colour(from[i], screen, paper), to[i]) << i;
                else EXPECT_EQ(paper_colour(from[i], screen, paper), 0x000000u) << i;  // black on white stays so
            }
            EXPECT_EQ(paper_colour(0x123456, screen, paper), 0x123456u);
        }
    }
}

}  // namespace
}  // namespace lumira
