#include "pixel_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumira {

using i64 = std::int64_t;

// Fills the pixels x0 … x1, y0 … y1 (inclusive) that lie in the image.
void fill_box(QImage& image, i64 x0, i64 y0, i64 x1, i64 y1, QRgb pixel)
{
    x0 = std::max<i64>(x0, 0);
    y0 = std::max<i64>(y0, 0);
    x1 = std::min<i64>(x1, image.width() - 1);
    y1 = std::min<i64>(y1, image.height() - 1);
    if (x0 > x1 || y0 > y1) return;
    for (i64 y = y0; y <= y1; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::fill(row + x0, row + x1 + 1, pixel);
    }
}

void fill_capsule(QImage& image, double px, double py, double qx, double qy, double r, QRgb pixel)
{
    capsule_rows(px, py, qx, qy, r, image.width(), image.height(), [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::fill(row + x0, row + x1 + 1, pixel);
    });
}

}  // namespace lumira
