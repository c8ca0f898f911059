#include "qr_code.h"

#include <qrcodegen/qrcodegen.hpp>

#include <stdexcept>
#include <string>

namespace lumira {

std::optional<int> draw_qr_code(Canvas& canvas, int x, int y, int module, std::string_view text, Colour dark, Colour light)
{
    std::optional<qrcodegen::QrCode> code;
    try {
        code = qrcodegen::QrCode::encodeText(std::string(text).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    } catch (const std::length_error&) {  // qrcodegen's data_too_long
        return std::nullopt;
    }
    constexpr int quiet = 4;
    const int side = (code->getSize() + 2 * quiet) * module;
    const CanvasState before = canvas.state();
    // A rectangle covers [x1, x2) × [y1, y2) with its outline in the fill's colour, so that
    // neighbouring modules meet without a gap or an overlap.
    const auto square = [&canvas](int left, int top, int size, Colour c) {
        canvas.set_pen_colour(c);
        canvas.set_brush_colour(c);
        canvas.Rectangle(left, top, left + size, top + size);
    };
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_width(1);
    canvas.set_brush_style(BrushStyle::bsSolid);
    square(x, y, side, light);
    // One rectangle per run of dark modules in a row: a third of the shapes of one per module.
    canvas.set_pen_colour(dark);
    canvas.set_brush_colour(dark);
    const int n = code->getSize();
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n;) {
            if (!code->getModule(col, row)) {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < n && code->getModule(end, row)) ++end;
            canvas.Rectangle(x + (quiet + col) * module, y + (quiet + row) * module, x + (quiet + end) * module,
                             y + (quiet + row + 1) * module);
            col = end;
        }
    canvas.set_tools(before);
    return side;
}

}  // namespace lumira
