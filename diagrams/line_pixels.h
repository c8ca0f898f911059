// The pixel rules of lines shared by every canvas that rasterises by itself (the window's
// raster canvas, the painter canvas's image path, the browser page): which pixels a 1-px line
// sets and which of them a dotted pen leaves out, the clipping of a segment before a wide
// stroke and the pixels of an odd-width stroke. Header only, no toolkit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace lumira {

// Bresenham along the major axis: pixel k (0 ≤ k < n, the end pixel left out) lies k steps
// along the major axis and q_k = floor((2·k·a + n − 1) / (2·n)) steps along the minor one,
// where n and a are the major and minor extents: the nearest pixel to the ideal line, a tie
// going toward the start. The closed form jumps straight to the first pixel inside the area
// and stops at the last one, so far-away coordinates cost nothing.
struct LineSteps {
    bool x_major = true;
    std::int64_t major0 = 0, minor0 = 0;    // the start pixel, along the major and minor axis
    std::int64_t s_major = 1, s_minor = 0;  // the directions (±1; the minor one may be 0)
    std::int64_t n = 0, a = 0;              // the major and minor extents
    std::int64_t k_first = 0, k_last = -1;  // the steps whose pixels lie in the area
    std::int64_t q = 0, r = 0;              // minor offset and remainder of the step at hand

    bool empty() const { return k_first > k_last; }
    std::int64_t x(std::int64_t k) const { return x_major ? major0 + s_major * k : minor0 + s_minor * q; }
    std::int64_t y(std::int64_t k) const { return x_major ? minor0 + s_minor * q : major0 + s_major * k; }
    // On to the next step's minor offset.
    void advance()
    {
        r += 2 * a;
        if (r >= 2 * n) {
            r -= 2 * n;
            ++q;
        }
    }
};

namespace line_detail {
using i128 = __int128;
inline i128 floor_div(i128 n, i128 d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
inline i128 ceil_div(i128 n, i128 d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }
}  // namespace line_detail

// The steps of the line (x1, y1) → (x2, y2) inside a width × height area, q and r set for the
// first of them; empty() when none lies inside. Nothing for a line of zero length.
inline std::optional<LineSteps> line_steps(int x1, int y1, int x2, int y2, std::int64_t width, std::int64_t height)
{
    using i64 = std::int64_t;
    using line_detail::i128;
    const i64 dx = i64{x2} - x1, dy = i64{y2} - y1;
    if (dx == 0 && dy == 0) return std::nullopt;
    LineSteps L;
    L.x_major = std::llabs(dx) >= std::llabs(dy);
    L.major0 = L.x_major ? x1 : y1;
    L.minor0 = L.x_major ? y1 : x1;
    const i64 d_major = L.x_major ? dx : dy, d_minor = L.x_major ? dy : dx;
    L.s_major = d_major > 0 ? 1 : -1;
    L.s_minor = d_minor > 0 ? 1 : (d_minor < 0 ? -1 : 0);
    L.n = std::llabs(d_major);
    L.a = std::llabs(d_minor);
    const i64 major_size = L.x_major ? width : height;
    const i64 minor_size = L.x_major ? height : width;

    // Steps whose major coordinate lies in the area.
    L.k_first = std::max<i64>(L.s_major > 0 ? -L.major0 : L.major0 - (major_size - 1), 0);
    L.k_last = std::min<i64>(L.s_major > 0 ? major_size - 1 - L.major0 : L.major0, L.n - 1);
    if (L.empty()) return L;

    // Steps whose minor coordinate lies in the area; q_k never decreases.
    const i64 q_lo = L.s_minor >= 0 ? -L.minor0 : L.minor0 - (minor_size - 1);
    const i64 q_hi = L.s_minor >= 0 ? minor_size - 1 - L.minor0 : L.minor0;
    if (L.a == 0) {
        if (q_lo > 0 || q_hi < 0) L.k_last = L.k_first - 1;
        if (L.empty()) return L;
    } else {
        // q_k ≥ Q ⇔ 2ka ≥ 2nQ − n + 1;  q_k ≤ Q ⇔ 2ka ≤ 2nQ + n.
        const i128 first = line_detail::ceil_div(i128{2} * L.n * q_lo - L.n + 1, i128{2} * L.a);
        const i128 last = line_detail::floor_div(i128{2} * L.n * q_hi + L.n, i128{2} * L.a);
        if (first > L.k_first) L.k_first = first > L.k_last ? L.k_last + 1 : static_cast<i64>(first);
        if (last < L.k_last) L.k_last = last < L.k_first ? L.k_first - 1 : static_cast<i64>(last);
        if (L.empty()) return L;
    }
    const i128 num = i128{2} * L.k_first * L.a + L.n - 1;
    L.q = static_cast<i64>(num / (2 * L.n));
    L.r = static_cast<i64>(num % (2 * L.n));
    return L;
}

// The dot pattern of dotted 1-px lines. Pixel k of a line (k = 0 at its start) is a dot when
// k is odd exactly if the phase at the line's start is true. A dotted line starts afresh
// (phase false) unless it begins where the last 1-px line ended and that one was dotted too;
// a dotted line of n steps flips the phase when n is odd, so a polyline keeps alternating
// across its LineTo calls. A move, a wide pen or a finished rectangle breaks the chain.
class DotPhase {
public:
    // The phase at the start of the 1-px line (x1, y1) → (x2, y2) of n steps along its major
    // axis; the phase then moves on past it. A solid line only ends the chain.
    bool line(int x1, int y1, int x2, int y2, std::int64_t n, bool dotted)
    {
        if (dotted && !(continues_ && x1 == end_x_ && y1 == end_y_)) phase_ = false;
        const bool at_start = phase_;
        if (dotted && (n & 1) != 0) phase_ = !phase_;
        continues_ = dotted;
        end_x_ = x2;
        end_y_ = y2;
        return at_start;
    }
    // The next line starts afresh.
    void break_off() { continues_ = false; }
    // Whether pixel k of a line with phase `at_start` at its start is a dot (else a gap).
    static bool is_dot(std::int64_t k, bool at_start) { return ((k & 1) != 0) == at_start; }

private:
    bool continues_ = false;
    int end_x_ = 0, end_y_ = 0;
    bool phase_ = false;  // true: the next pixel of the line is a gap
};

// The outline of the pixel box l … r × t … b (l < r, t < b) as four 1-px sides drawn by
// `side(x1, y1, x2, y2)` in one closed run, so that a dotted pen keeps its phase round the
// corners and starts afresh.
template <class Side>
void closed_outline(DotPhase& dots, int l, int t, int r, int b, Side side)
{
    dots.break_off();
    side(l, t, r, t);
    side(r, t, r, b);
    side(r, b, l, b);
    side(l, b, l, t);
    dots.break_off();
}

// The part t0 … t1 (0 ≤ t0 ≤ t1 ≤ 1) of the segment p → q that lies in the box [lo, hi]² per
// axis (Liang–Barsky); false when none does.
inline bool clip_range(double px, double py, double qx, double qy, double xlo, double ylo, double xhi, double yhi,
                       double& t0, double& t1)
{
    const double dx = qx - px, dy = qy - py;
    const double p[4] = {-dx, dx, -dy, dy};
    const double r[4] = {px - xlo, xhi - px, py - ylo, yhi - py};
    t0 = 0.0;
    t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (r[i] < 0.0) return false;
            continue;
        }
        const double t = r[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Clips the segment p → q to the box [lo, hi]² per axis; false when nothing is left.
inline bool clip_segment(double& px, double& py, double& qx, double& qy, double xlo, double ylo, double xhi,
                         double yhi)
{
    double t0 = 0.0, t1 = 1.0;
    if (!clip_range(px, py, qx, qy, xlo, ylo, xhi, yhi, t0, t1)) return false;
    const double dx = qx - px, dy = qy - py;
    const double ax = px + t0 * dx, ay = py + t0 * dy;
    qx = px + t1 * dx;
    qy = py + t1 * dy;
    px = ax;
    py = ay;
    return true;
}

// The round-capped stroke of width 2r about p → q (pixel centres at whole coordinates): every
// pixel whose centre lies within r of the segment (a capsule), inside a width × height area.
// Convex, so each row meets it in one run: the hull of the runs of the two end discs and of the
// band between them. Calls row(y, x_first, x_last) for each row that has one.
template <class Row>
void capsule_rows(double px, double py, double qx, double qy, double r, std::int64_t width, std::int64_t height,
                  Row&& row)
{
    using i64 = std::int64_t;
    const double dx = qx - px, dy = qy - py, len2 = dx * dx + dy * dy;
    const double reach = r * std::sqrt(len2);
    const i64 y_first = std::max<i64>(0, static_cast<i64>(std::ceil(std::min(py, qy) - r)));
    const i64 y_last = std::min<i64>(height - 1, static_cast<i64>(std::floor(std::max(py, qy) + r)));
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
            const double a = (0.0 - ey * dy) / dx + px, b = (len2 - ey * dy) / dx + px;
            b_lo = std::max(b_lo, std::min(a, b));
            b_hi = std::min(b_hi, std::max(a, b));
        } else if (ey * dy < 0.0 || ey * dy > len2) {
            band = false;
        }
        if (dy != 0.0) {
            const double a = (dx * ey - reach) / dy + px, b = (dx * ey + reach) / dy + px;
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
        const i64 x_last = std::min<i64>(width - 1, static_cast<i64>(std::floor(hi)));
        if (x_first <= x_last) row(y, x_first, x_last);
    }
}

}  // namespace lumira
