// Where a text lies on every canvas: its cell's top-left corner is where it is drawn, the cell
// as wide as the text and as high as the font, the baseline the font's ascent below the cell's
// top; a solid brush fills the cell behind it. Header only.
#pragma once

#include <optional>
#include <string_view>

#include "diagrams/canvas.h"

namespace lumira {

// Pixels a glyph may reach beyond its cell: a text this close to the area still draws.
inline constexpr int text_overhang = 4;

// A text's cell in the area's pixels.
struct TextCell {
    long long left = 0, top = 0;
    long long width = 0;  // measured only when it decides something, else 0
    long long height = 0;
    long long baseline = 0;  // the baseline's y
};

// The colour that fills a text's cell: the brush's when it is solid; else none.
inline const Colour* text_cell_fill(const CanvasState& st)
{
    return st.brush_style == BrushStyle::bsSolid ? &st.brush_colour : nullptr;
}

// The cell of `s` drawn at (x, y) in a font of `height` and `ascent` on an area of
// area_width × area_height; nothing when the text is empty or cannot reach the area. `width`
// measures `s`: it is asked only when the cell is filled or begins left of the area.
template <typename Measure>
std::optional<TextCell> text_cell(int x, int y, std::string_view s, long long height, long long ascent, bool filled,
                                  long long area_width, long long area_height, const Measure& width)
{
    if (s.empty()) return std::nullopt;
    if (x >= area_width || y >= area_height || y + height + text_overhang <= 0) return std::nullopt;
    TextCell cell{x, y, 0, height, y + ascent};
    if (filled || x < 0) {
        cell.width = width(s);
        if (x < 0 && x + cell.width + text_overhang <= 0) return std::nullopt;
    }
    return cell;
}

}  // namespace lumira
