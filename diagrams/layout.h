// The layout anchors of the picture, set anew in every redraw.
#pragma once

#include "state.h"

namespace lumira {

// margin 15, gap 30, side 320; the centres and second column/row follow from them
// (175, 185, 365, 375). The drawing works with the half side, 160.
inline void set_layout_anchors(Layout& l)
{
    l.margin = 15;
    l.gap = 30;
    l.dia_size = 320;
    l.centre_x = l.margin + 160;
    l.centre_y = l.margin + 10 + 160;
    l.col2_x = l.centre_x + 160 + l.gap;
    l.row2_y = l.centre_y + 160 + l.gap;
}

}  // namespace lumira
