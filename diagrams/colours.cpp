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

}  // namespace

void set_colours(const DisplayFlags& flags, Colours& c)
{
    if (flags.colour_mode && flags.inverted) {
        c.b_sw_visible = true;
        write_slots(c, black, gray, silver, fuchsia, black, blue, red, gray);
        c.window = white;
    } else if (flags.colour_mode) {
        c.b_sw_visible = false;
        write_slots(c, white, silver, gray, fuchsia, white, aqua, yellow, silver);
        c.window = black;
    } else {
        write_slots(c, black, black, black, black, black, black, black, black);
        c.window = white;
    }
    c.window_font = c.col_fore;
}

}  // namespace lumira
