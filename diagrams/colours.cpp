#include "colours.h"

namespace lumira {

namespace {

constexpr Colour black = 0x000000, white = 0xFFFFFF, gray = 0x808080, silver = 0xC0C0C0,
                 fuchsia = 0xFF00FF, blue = 0x0000FF, red = 0xFF0000, aqua = 0x00FFFF,
                 yellow = 0xFFFF00;

// Slots in the order the schemes write them.
void write_slots(Colours& c, Colour fore, Colour table, Colour grid, Colour chr, Colour rule,
                 Colour volt, Colour curr, Colour mark)
{
    c.col_fore = fore;
    c.col_table = table;
    c.col_grid = grid;
    c.col_char = chr;
    c.col_rule = rule;
    c.col_volt = volt;
    c.col_curr = curr;
    c.col_mark = mark;
}

// The reference's dimmed colour in each scheme: a pale violet that no other slot has, lighter
// than the curves on a white window and darker than them on a black one, so that it stays behind.
constexpr Colour ref_on_black = 0x8080D0, ref_on_white = 0xA8A8E0, ref_mono = 0xA0A0A0, ref_paper = 0x9898D8,
                 ref_paper_mono = 0xB0B0B0;

}  // namespace

void set_colours(const DisplayFlags& flags, Colours& c)
{
    if (flags.colour_mode && flags.inverted) {
        c.b_sw_visible = true;
        write_slots(c, black, gray, silver, fuchsia, black, blue, red, gray);
        c.col_ref = ref_on_white;
        c.window = white;
    } else if (flags.colour_mode) {
        c.b_sw_visible = false;
        write_slots(c, white, silver, gray, fuchsia, white, aqua, yellow, silver);
        c.col_ref = ref_on_black;
        c.window = black;
    } else {
        write_slots(c, black, black, black, black, black, black, black, black);
        c.col_ref = ref_mono;
        c.window = white;
    }
    c.window_font = c.col_fore;
}

void set_paper_colours(PaperInk ink, Colours& c)
{
    if (ink == PaperInk::mono) {
        write_slots(c, black, black, black, black, black, black, black, black);
        c.col_ref = ref_paper_mono;
    } else {
        // Darker, saturated versions of the screen's curve colours; the grid light enough to
        // stay behind the curves, the zeros of the tables and the marks a dark gray.
        constexpr Colour dark_gray = 0x505050, light_gray = 0xA0A0A0, purple = 0xA000A0,
                         dark_blue = 0x0000B0, dark_red = 0xC00000;
        write_slots(c, black, dark_gray, light_gray, purple, black, dark_blue, dark_red, dark_gray);
        c.col_ref = ref_paper;
    }
    c.window = white;
    c.window_font = c.col_fore;
}

Colour paper_colour(Colour drawn, const Colours& screen, const Colours& paper)
{
    if (drawn == screen.window) return paper.window;
    const Colour Colours::*slots[] = {&Colours::col_fore, &Colours::col_rule, &Colours::col_char, &Colours::col_volt,
                                      &Colours::col_curr, &Colours::col_grid, &Colours::col_table, &Colours::col_mark, &Colours::col_ref};
    for (const Colour Colours::*slot : slots)
        if (drawn == screen.*slot) return paper.*slot;
    return drawn;
}

}  // namespace lumira
