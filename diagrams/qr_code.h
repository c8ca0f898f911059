// A QR code drawn onto any canvas as filled squares: vector rectangles in an SVG or a PDF,
// never an image. For the exercise sheets' link to a variant. Desktop only (qrcodegen).
#pragma once

#include <optional>
#include <string_view>

#include "canvas.h"

namespace lumira {

// Draws the QR code of `text` (UTF-8, error correction level M) with its top-left corner at
// (x, y), each module `module` pixels square, dark on a light background with the quiet zone
// of four modules that readers need. The side in pixels, quiet zone included; nothing is drawn
// and nothing returned when the text is too long for any QR code.
std::optional<int> draw_qr_code(Canvas& canvas, int x, int y, int module, std::string_view text, Colour dark = 0x000000,
                                Colour light = 0xFFFFFF);

}  // namespace lumira
