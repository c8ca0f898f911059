// The size of the window's client area in logical pixels: every picture is drawn for it.
#pragma once

namespace lumira {

inline constexpr int client_width = 1010;
inline constexpr int client_height = 713;

}  // namespace lumira
