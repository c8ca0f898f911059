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

// The round-capped stroke of width 2r about p → q: every pixel whose centre lies within r of
// the segment (a capsule). Convex, so each row meets it in one run: the hull of the runs of the
// two end discs and of the band between them.
void fill_capsule(QImage& image, double px, double py, double qx, double qy, double r, QRgb pixel)
{
    const double dx = qx - px, dy = qy - py, len2 = dx * dx + dy * dy;
    const double reach = r * std::sqrt(len2);
    const i64 y_first = std::max<i64>(0, static_cast<i64>(std::ceil(std::min(py, qy) - r)));
    const i64 y_last = std::min<i64>(image.height() - 1, static_cast<i64>(std::floor(std::max(py, qy) + r)));
    for (i64 y = y_first; y <= y_last; ++y) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (const auto& [cx, cy] : {std::pair{px, py}, std::pair{qx, qy}}) {
            const double h2 = r * r - (y - cy) * (y - cy);
            if (h2 >= 0.0) {
                const double h = std::sqrt(h2);
                lo = std::min(lo, cx - h);
                hi = std::max(hi, cx + h);
            }
        }
        // Band: 0 ≤ (X − p)·d ≤ |d|² and |d × (X − p)| ≤ r·|d|, each a condition on x for this row.
        double b_lo = -HUGE_VAL, b_hi = HUGE_VAL;
        bool band = len2 > 0.0;
        const double ey = y - py;
        if (dx != 0.0) {
            double a = (0.0 - ey * dy) / dx + px, b = (len2 - ey * dy) / dx + px;
            b_lo = std::max(b_lo, std::min(a, b));
            b_hi = std::min(b_hi, std::max(a, b));
        } else if (ey * dy < 0.0 || ey * dy > len2) {
            band = false;
        }
        if (dy != 0.0) {
            double a = (dx * ey - reach) / dy + px, b = (dx * ey + reach) / dy + px;
            b_lo = std::max(b_lo, std::min(a, b));
            b_hi = std::min(b_hi, std::max(a, b));
        } else if (std::abs(dx * ey) > reach) {
            band = false;
        }
        if (band && b_lo <= b_hi) {
            lo = std::min(lo, b_lo);
            hi = std::max(hi, b_hi);
        }
        if (lo > hi) continue;
        const i64 x_first = std::max<i64>(0, static_cast<i64>(std::ceil(lo)));
        const i64 x_last = std::min<i64>(image.width() - 1, static_cast<i64>(std::floor(hi)));
        if (x_first > x_last) continue;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::fill(row + x_first, row + x_last + 1, pixel);
    }
}

}  // namespace lumira
