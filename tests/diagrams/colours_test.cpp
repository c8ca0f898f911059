#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "diagrams/colours.h"

namespace lumira {
namespace {

// The screen schemes by their flags.
struct Scheme {
    const char* name;
    bool colour_mode, inverted;
};

constexpr Scheme schemes[] = {
    {"normal", true, false},
    {"inverted", true, true},
    {"mono", false, false},
    {"mono inverted", false, true},
};

Colours scheme_colours(const Scheme& s)
{
    Colours c;
    set_colours(DisplayFlags{s.inverted, s.colour_mode, true, true}, c);
    return c;
}

// Relative luminance (WCAG 2), 0 … 1.
double luminance(Colour c)
{
    const auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c >> 16) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
}

// Contrast ratio (WCAG 2) of two colours, 1 … 21.
double contrast(Colour a, Colour b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What each colour scheme is for: everything readable on its window colour. The headings, the
// window's labels and the rules are the main texts (WCAG's 7:1); the curves, the marks of the
// construction and the panels' values (in the curve colour of i, zeros in the table colour)
// must stand out as graphics do (3:1: the inverted scheme's red and grays are near 4:1, the
// normal scheme's magenta 6.7:1). The grid stays behind everything it crosses, yet visible.
TEST(SetColours, EverySchemeIsReadableOnItsWindow)
{
    for (const Scheme& s : schemes) {
        SCOPED_TRACE(s.name);
        const Colours c = scheme_colours(s);
        for (Colour text : {c.col_fore, c.window_font, c.col_rule}) EXPECT_GE(contrast(text, c.window), 7.0) << std::hex << text;
        for (Colour ink : {c.col_char, c.col_volt, c.col_curr, c.col_table, c.col_mark})
            EXPECT_GE(contrast(ink, c.window), 3.0) << std::hex << ink;
        if (!s.colour_mode) continue;
        EXPECT_GE(contrast(c.col_grid, c.window), 1.5);
        for (Colour over : {c.col_char, c.col_volt, c.col_curr, c.col_table, c.col_mark, c.col_fore})
            EXPECT_LT(contrast(c.col_grid, c.window), contrast(over, c.window)) << std::hex << over;
    }
}

// The three curves in colour: each in its own colour, none in the texts' colour, so that the
// characteristic, u(t) and i(t) can be told apart.
TEST(SetColours, TheCurvesHaveColoursOfTheirOwn)
{
    for (const Scheme& s : schemes) {
        if (!s.colour_mode) continue;
        SCOPED_TRACE(s.name);
        const Colours c = scheme_colours(s);
        const Colour curves[] = {c.col_char, c.col_volt, c.col_curr};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NE(curves[i], c.col_fore);
            EXPECT_NE(curves[i], c.col_grid);
            for (std::size_t j = i + 1; j < 3; ++j) EXPECT_NE(curves[i], curves[j]);
        }
    }
}

// Black on white is for a black-and-white screen or printer: black ink on a white window, in
// either state of the invert flag. Inverting a colour scheme swaps its window and text colours.
TEST(SetColours, MonoIsBlackOnWhiteAndInvertingSwapsLightAndDark)
{
    for (const Scheme& s : schemes) {
        if (s.colour_mode) continue;
        SCOPED_TRACE(s.name);
        const Colours c = scheme_colours(s);
        EXPECT_EQ(c.window, 0xFFFFFFu);
        for (Colour ink : {c.window_font, c.col_fore, c.col_rule, c.col_char, c.col_volt, c.col_curr, c.col_grid,
                           c.col_table, c.col_mark})
            EXPECT_EQ(ink, 0x000000u);
    }
    const Colours normal = scheme_colours(schemes[0]), inverted = scheme_colours(schemes[1]);
    EXPECT_EQ(inverted.window, normal.col_fore);
    EXPECT_EQ(inverted.col_fore, normal.window);
    EXPECT_LT(luminance(normal.window), luminance(inverted.window));
}

// Every slot is written: what the state held before leaves no trace.
TEST(SetColours, NothingOfTheSchemeBeforeRemains)
{
    const auto all = [](const Colours& c) {
        return std::vector<Colour>{c.col_fore, c.col_rule, c.col_char,  c.col_volt, c.col_curr,
                                   c.col_grid, c.col_table, c.col_mark, c.window,   c.window_font};
    };
    for (const Scheme& s : schemes) {
        SCOPED_TRACE(s.name);
        Colours stale;
        for (Colour* slot : {&stale.col_fore, &stale.col_rule, &stale.col_char, &stale.col_volt, &stale.col_curr,
                             &stale.col_grid, &stale.col_table, &stale.col_mark, &stale.window, &stale.window_font})
            *slot = 0x123456;
        set_colours(DisplayFlags{s.inverted, s.colour_mode, true, true}, stale);
        EXPECT_EQ(all(stale), all(scheme_colours(s)));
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

// The reference's curves and bars: in every scheme, on the window and on paper, a colour no
// other slot has, dimmed against the current curves (less contrast on the window) yet plain to
// see (more than the grid's); on paper it becomes paper's own.
TEST(SetColours, TheReferenceHasADimmedColourOfItsOwn)
{
    for (const Scheme& s : schemes) {
        SCOPED_TRACE(s.name);
        const Colours c = scheme_colours(s);
        for (Colour other : {c.col_fore, c.col_rule, c.col_char, c.col_volt, c.col_curr, c.col_grid, c.col_table, c.col_mark, c.window})
            EXPECT_NE(c.col_ref, other) << std::hex << other;
        for (Colour curve : {c.col_char, c.col_volt, c.col_curr}) EXPECT_LT(contrast(c.col_ref, c.window), contrast(curve, c.window));
        const double least = s.colour_mode ? contrast(c.col_grid, c.window) : 1.5;
        EXPECT_GT(contrast(c.col_ref, c.window), least);
        for (PaperInk ink : {PaperInk::colour, PaperInk::mono}) {
            Colours paper;
            set_paper_colours(ink, paper);
            EXPECT_EQ(paper_colour(c.col_ref, c, paper), paper.col_ref);
            for (Colour other : slots_of(paper)) EXPECT_NE(paper.col_ref, other) << std::hex << other;
            EXPECT_NE(paper.col_ref, paper.window);
        }
    }
}

}  // namespace
}  // namespace lumira
