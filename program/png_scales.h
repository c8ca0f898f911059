// The scales a PNG picture is written at: min_png_scale … max_png_scale times its logical
// size. The window's and the page's menus offer the whole steps; lumira-render takes any
// number between.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace lumira {

inline constexpr int min_png_scale = 1;
inline constexpr int max_png_scale = 4;

// `text` with every %1 the lowest scale and every %2 the highest ("1 bis 4").
inline std::string with_png_scale_range(std::string_view text)
{
    std::string t(text);
    for (const auto& [mark, value] : {std::pair{"%1", min_png_scale}, std::pair{"%2", max_png_scale}})
        for (std::size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at))
            t.replace(at, 2, std::to_string(value));
    return t;
}

}  // namespace lumira
