#include "instant.h"

#include <algorithm>

namespace lumira {

std::optional<int> instant_offset_at(const Layout& l, int x, int y)
{
    const int u_left = l.margin, u_top = l.row2_y;                  // the u(t) square
    const int i_left = l.col2_x, i_top = l.centre_y - l.dia_size / 2;  // the i(t) square
    if (x >= u_left && x <= u_left + l.dia_size && y >= u_top && y <= u_top + l.dia_size) return y - u_top;
    if (x >= i_left && x <= i_left + l.dia_size && y >= i_top && y <= i_top + l.dia_size) return x - i_left;
    return std::nullopt;
}

int instant_step(int offset, int direction, bool large)
{
    const int step = large ? instant_period / 8 : instant_period / 64;
    return std::clamp(offset + (direction < 0 ? -step : step), 0, instant_period);
}

}  // namespace lumira
