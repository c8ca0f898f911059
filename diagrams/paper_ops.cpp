/*
 * Puts a recorded picture into a paper scheme by mapping four colours of each operation, its own
 * and its stored state's pen, brush and font colours, in a copy.
 */
#include "paper_ops.h"

namespace lumira {

std::vector<Op> on_paper(const std::vector<Op>& ops, const Colours& screen, PaperInk ink)
{
    Colours paper;
    set_paper_colours(ink, paper);
    std::vector<Op> out = ops;
    for (Op& op : out) {
        op.colour = paper_colour(op.colour, screen, paper);
        op.state.pen_colour = paper_colour(op.state.pen_colour, screen, paper);
        op.state.brush_colour = paper_colour(op.state.brush_colour, screen, paper);
        op.state.font_colour = paper_colour(op.state.font_colour, screen, paper);
    }
    return out;
}

}  // namespace lumira
