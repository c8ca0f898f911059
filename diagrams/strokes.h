// A line A → B as every drawing procedure strokes it: MoveTo(A), then LineTo(B).
#pragma once

#include "canvas.h"

namespace lumira {

inline void stroke(Canvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

}  // namespace lumira
