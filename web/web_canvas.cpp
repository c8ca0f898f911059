#include "web_canvas.h"

#include "diagrams/line_pixels.h"
#include "diagrams/text_cell.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace lumira::web {

namespace {

using i64 = std::int64_t;

// The drawing side of the page script (page.js, Module.lumiraDraw) does the browser calls.
// Every call names its target: 0 is the picture, others are canvases the script registered.
EM_JS(void, js_records, (int target, const std::int32_t* records, int count), {
    Module.lumiraDraw.use(target).records(HEAP32.subarray(records >> 2, (records >> 2) + count * 7));
});
EM_JS(void, js_background, (int target, int colour), { Module.lumiraDraw.use(target).background(colour); });
EM_JS(void, js_text, (int target, int x, int y, const char* s, int length, int colour, int cell), {
    Module.lumiraDraw.use(target).text(x, y, UTF8ToString(s, length), colour, cell);
});
EM_JS(int, js_text_width, (const char* s, int length), {
    return Module.lumiraDraw.textWidth(UTF8ToString(s, length));
});
EM_JS(void, js_ellipse, (int target, int left, int top, int right, int bottom, int width, int colour, int dotted, int fill), {
    Module.lumiraDraw.use(target).ellipse(left, top, right, bottom, width, colour, dotted, fill);
});
EM_JS(void, js_frame, (int target, int left, int top, int right, int bottom, int width, int colour), {
    Module.lumiraDraw.use(target).frame(left, top, right, bottom, width, colour);
});

}  // namespace

int WebCanvas::text_width(std::string_view s) const
{
    if (s != last_text_) {
        last_width_ = js_text_width(s.data(), static_cast<int>(s.size()));
        last_text_.assign(s);
    }
    return last_width_;
}

void WebCanvas::record(std::int32_t kind, i64 a, i64 b, i64 c, i64 d, Colour colour, int width)
{
    end_spans();
    records_.insert(records_.end(), {kind, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b),
                                     static_cast<std::int32_t>(c), static_cast<std::int32_t>(d),
                                     static_cast<std::int32_t>(colour), width});
}

void WebCanvas::end_run()
{
    if (!run_open_) return;
    run_open_ = false;
    record(0, run_x0_, run_y0_, run_x1_ - run_x0_ + 1, run_y1_ - run_y0_ + 1, run_colour_);
}

// Adds a pixel inside the client area; neighbours in one row or one column become one run.
void WebCanvas::pixel(i64 x, i64 y, Colour c)
{
    if (run_open_ && c == run_colour_) {
        const bool row = run_y0_ == run_y1_ && y == run_y0_;
        const bool column = run_x0_ == run_x1_ && x == run_x0_;
        if (row && x == run_x1_ + 1) { run_x1_ = x; return; }
        if (row && x == run_x0_ - 1) { run_x0_ = x; return; }
        if (column && y == run_y1_ + 1) { run_y1_ = y; return; }
        if (column && y == run_y0_ - 1) { run_y0_ = y; return; }
    }
    end_run();
    run_open_ = true;
    run_x0_ = run_x1_ = x;
    run_y0_ = run_y1_ = y;
    run_colour_ = c;
}

void WebCanvas::fill_box(i64 x0, i64 y0, i64 x1, i64 y1, Colour c)
{
    x0 = std::max<i64>(x0, 0);
    y0 = std::max<i64>(y0, 0);
    x1 = std::min<i64>(x1, client_width - 1);
    y1 = std::min<i64>(y1, client_height - 1);
    if (x0 > x1 || y0 > y1) return;
    end_run();
    record(0, x0, y0, x1 - x0 + 1, y1 - y0 + 1, c);
}

void WebCanvas::flush()
{
    end_run();
    end_spans();
    if (records_.empty()) return;
    js_records(target_, records_.data(), static_cast<int>(records_.size() / 7));
    records_.clear();
}

void WebCanvas::draw_background(Colour window)
{
    // Everything waiting is covered anyway.
    run_open_ = false;
    spans_.clear();
    records_.clear();
    js_background(target_, static_cast<int>(window));
}

void WebCanvas::draw_label(int x, int y, std::string_view s, Colour font)
{
    flush();
    js_text(target_, x, y, s.data(), static_cast<int>(s.size()), static_cast<int>(font), -1);
}

void WebCanvas::on_move(int, int) { dots_.break_off(); }

void WebCanvas::draw_line(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    if (st.pen_width > 1) {
        dots_.break_off();
        if (x1 == x2 && y1 == y2) return;
        if (st.pen_width % 2 == 1)
            capsule(x1, y1, x2, y2, st.pen_width / 2.0, st.pen_colour);
        else {
            end_run();
            record(3, x1, y1, x2, y2, st.pen_colour, st.pen_width);
        }
        return;
    }
    thin_line(x1, y1, x2, y2, st.pen_style == PenStyle::psDot);
}

// The pixels of a 1-px line (see line_steps), as runs where they form one.
void WebCanvas::thin_line(int x1, int y1, int x2, int y2, bool dotted)
{
    std::optional<LineSteps> L = line_steps(x1, y1, x2, y2, client_width, client_height);
    const bool phase_at_start = dots_.line(x1, y1, x2, y2, L ? L->n : 0, dotted);
    if (!L || L->empty()) return;
    const i64 k_first = L->k_first, k_last = L->k_last, major0 = L->major0, minor0 = L->minor0;
    const i64 s_major = L->s_major;
    const bool x_major = L->x_major;

    const CanvasState& st = state();
    const bool fill_gaps = st.brush_style == BrushStyle::bsSolid;  // an opaque background
    if (dotted && L->a == 0) {
        // A dotted row or column: the dots (and the gaps) as runs of every second pixel.
        end_run();
        const i64 minor = minor0;
        for (int gap = 0; gap <= (fill_gaps ? 1 : 0); ++gap) {
            i64 k = k_first;
            if (DotPhase::is_dot(k, phase_at_start) == (gap == 1)) ++k;  // first k of this kind
            if (k > k_last) continue;
            const i64 count = (k_last - k) / 2 + 1;
            const i64 start = major0 + s_major * k, end = start + s_major * 2 * (count - 1);
            const i64 first = std::min(start, end);
            const Colour c = gap ? st.brush_colour : st.pen_colour;
            if (x_major)
                record(1, first, minor, count, 0, c);
            else
                record(2, minor, first, count, 0, c);
        }
        return;
    }
    for (i64 k = k_first; k <= k_last; ++k) {
        if (!dotted || DotPhase::is_dot(k, phase_at_start))
            pixel(L->x(k), L->y(k), st.pen_colour);
        else if (fill_gaps)
            pixel(L->x(k), L->y(k), st.brush_colour);
        L->advance();
    }
}

// An odd-width pen, as on the desktop: every pixel whose centre lies within r of the segment
// (a capsule), one run per row. Convex, so each row meets it in one run: the hull of the runs
// of the two end discs and of the band between them. The segment is first clipped to the
// client area grown by the pen, which keeps huge coordinates out and changes nothing visible.
void WebCanvas::capsule(int x1, int y1, int x2, int y2, double r, Colour c)
{
    double px = x1, py = y1, qx = x2, qy = y2;
    const double grow = 2 * r + 3;
    if (!clip_segment(px, py, qx, qy, -grow, -grow, client_width - 1 + grow, client_height - 1 + grow)) return;
    end_run();
    capsule_rows(px, py, qx, qy, r, client_width, client_height, [&](i64 y, i64 x0, i64 x1) { span(y, x0, x1, c); });
}

// The segments of a wide curve overlap where they join: their runs in one row become one.
void WebCanvas::span(i64 y, i64 x0, i64 x1, Colour c)
{
    if (!spans_.empty() && c != span_colour_) end_spans();
    span_colour_ = c;
    const auto it = spans_.find(y);
    if (it == spans_.end()) {
        spans_.emplace(y, std::pair{x0, x1});
        return;
    }
    auto& [lo, hi] = it->second;
    if (x0 <= hi + 1 && x1 >= lo - 1) {
        lo = std::min(lo, x0);
        hi = std::max(hi, x1);
        return;
    }
    const std::pair<i64, i64> old = it->second;
    spans_.erase(it);
    record(0, old.first, y, old.second - old.first + 1, 1, c);  // ends the other open spans too
    spans_.emplace(y, std::pair{x0, x1});
    span_colour_ = c;
}

void WebCanvas::end_spans()
{
    if (spans_.empty()) return;
    auto spans = std::move(spans_);
    spans_.clear();
    for (const auto& [y, run] : spans) record(0, run.first, y, run.second - run.first + 1, 1, span_colour_);
}

void WebCanvas::draw_text(int x, int y, std::string_view s)
{
    if (s.empty()) return;
    flush();
    const CanvasState& st = state();
    const Colour* fill = text_cell_fill(st);
    const int cell = fill ? static_cast<int>(*fill) : -1;
    js_text(target_, x, y, s.data(), static_cast<int>(s.size()), static_cast<int>(st.font_colour), cell);
}

// The interior with the brush, then the outline with the pen.
void WebCanvas::draw_rectangle(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    i64 left = std::min(x1, x2), right = i64{std::max(x1, x2)} - 1;
    i64 top = std::min(y1, y2), bottom = i64{std::max(y1, y2)} - 1;
    if (left > right || top > bottom) return;
    // Edges far outside move to just outside: the visible part stays the same.
    const i64 w = std::max(st.pen_width, 1), lo = -w - 2;
    left = std::clamp(left, lo, i64{client_width} + w + 1);
    right = std::clamp(right, lo, i64{client_width} + w + 1);
    top = std::clamp(top, lo, i64{client_height} + w + 1);
    bottom = std::clamp(bottom, lo, i64{client_height} + w + 1);

    if (st.brush_style == BrushStyle::bsSolid) fill_box(left + 1, top + 1, right - 1, bottom - 1, st.brush_colour);
    if (st.pen_width > 1) {
        flush();
        js_frame(target_, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom),
                 st.pen_width, static_cast<int>(st.pen_colour));
        return;
    }
    if (left == right || top == bottom) {  // a single row or column: no inside, all outline
        fill_box(left, top, right, bottom, st.pen_colour);
        return;
    }
    const bool dotted = st.pen_style == PenStyle::psDot;
    closed_outline(dots_, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom), [&](int x1, int y1, int x2, int y2) { thin_line(x1, y1, x2, y2, dotted); });
}

void WebCanvas::draw_ellipse(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const i64 left = std::min(x1, x2), right = i64{std::max(x1, x2)} - 1;
    const i64 top = std::min(y1, y2), bottom = i64{std::max(y1, y2)} - 1;
    if (left > right || top > bottom) return;
    // The ellipses drawn are the 9-pixel markers: one this far away is off the page, and the
    // arithmetic below stays small.
    constexpr i64 far = i64{1} << 24;
    if (std::max({std::llabs(left), std::llabs(right), std::llabs(top), std::llabs(bottom)}) >= far) return;
    if (st.pen_width > 1 || st.pen_style == PenStyle::psDot) {
        flush();
        const int fill = st.brush_style == BrushStyle::bsSolid ? static_cast<int>(st.brush_colour) : -1;
        js_ellipse(target_, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom),
                   std::max(st.pen_width, 1), static_cast<int>(st.pen_colour), st.pen_style == PenStyle::psDot, fill);
        return;
    }
    // A 1-px outline, aliased as on the desktop: the ellipse through the pixel centres of the
    // box, one pixel per column where it is flatter than 45° and one per row where it is
    // steeper (a 9-pixel circle: rows of 3, 1 + 1, 1 + 1 and three rows of 1 + 1 pixels).
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    auto nearest = [](double v) { return static_cast<i64>(std::floor(v + 0.5)); };
    if (st.brush_style == BrushStyle::bsSolid) {
        for (i64 y = top + 1; y < bottom; ++y) {
            const double dy = (y - cy) / b, h = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
            fill_box(nearest(cx - h) + 1, y, nearest(cx + h) - 1, y, st.brush_colour);
        }
    }
    if (a == 0 || b == 0) {  // a single row or column
        fill_box(left, top, right, bottom, st.pen_colour);
        return;
    }
    const double diagonal = std::sqrt(a * a + b * b);
    const double column_reach = a * a / diagonal, row_reach = b * b / diagonal;
    auto plot = [&](i64 x, i64 y) {
        if (x >= 0 && x < client_width && y >= 0 && y < client_height) pixel(x, y, st.pen_colour);
    };
    for (i64 x = nearest(cx - column_reach); x <= nearest(cx + column_reach); ++x) {
        const double dx = (x - cx) / a;
        if (std::fabs(x - cx) > column_reach) continue;
        const double h = b * std::sqrt(std::max(0.0, 1.0 - dx * dx));
        plot(x, nearest(cy - h));
        plot(x, nearest(cy + h));
    }
    for (i64 y = nearest(cy - row_reach); y <= nearest(cy + row_reach); ++y) {
        const double dy = (y - cy) / b;
        if (std::fabs(y - cy) > row_reach) continue;
        const double w = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        plot(nearest(cx - w), y);
        plot(nearest(cx + w), y);
    }
}

}  // namespace lumira::web
