#include "raster_canvas.h"

#include "pixel_fill.h"

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace lumira {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

QRgb rgb32(Colour c) { return 0xFF000000u | (c & 0xFFFFFFu); }
QColor qcolour(Colour c) { return QColor::fromRgb(rgb32(c)); }

// Floor and ceiling of n / d for d > 0.
i128 floor_div(i128 n, i128 d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
i128 ceil_div(i128 n, i128 d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

}  // namespace

QImage make_client_image()
{
    QImage image(client_width, client_height, QImage::Format_RGB32);
    image.fill(rgb32(0xFFFFFF));
    return image;
}

bool save_png(const QImage& image, const QString& path) { return image.save(path, "PNG"); }

QFont window_font()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

RasterCanvas::RasterCanvas(QImage& image) : image_(image), font_(window_font()), metrics_(font_) {}

RasterCanvas::~RasterCanvas() { finish(); }

void RasterCanvas::finish()
{
    if (painter_) painter_->end();
    painter_.reset();
}

QPainter& RasterCanvas::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setFont(font_);
    }
    return *painter_;
}

int RasterCanvas::text_width(std::string_view s) const
{
    if (s != last_text_) {
        last_width_ = metrics_.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
        last_text_.assign(s);
    }
    return last_width_;
}

void RasterCanvas::draw_background(Colour window) { image_.fill(rgb32(window)); }

void RasterCanvas::draw_label(int x, int y, std::string_view s, Colour font)
{
    text(x, y, s, font, nullptr);
}

void RasterCanvas::on_move(int, int) { dot_continues_ = false; }

void RasterCanvas::draw_line(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    if (st.pen_width > 1) {
        dot_continues_ = false;
        wide_line(x1, y1, x2, y2);
        return;
    }
    const bool dotted = st.pen_style == PenStyle::psDot;
    if (dotted && !(dot_continues_ && x1 == dot_end_x_ && y1 == dot_end_y_)) dot_phase_ = false;
    thin_line(x1, y1, x2, y2, dotted);
    dot_continues_ = dotted;
    dot_end_x_ = x2;
    dot_end_y_ = y2;
}

// Bresenham along the major axis: pixel k (0 ≤ k < n, the end pixel left out) lies k steps
// along the major axis and q_k = floor((2·k·a + n − 1) / (2·n)) steps along the minor one,
// where n and a are the major and minor extents: the nearest pixel to the ideal line, a tie
// going toward the start. The closed form lets us jump straight to the first pixel inside
// the image and stop at the last one, so far-away coordinates cost nothing.
void RasterCanvas::thin_line(int x1, int y1, int x2, int y2, bool dotted)
{
    const i64 dx = i64{x2} - x1, dy = i64{y2} - y1;
    if (dx == 0 && dy == 0) return;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const i64 major0 = x_major ? x1 : y1, minor0 = x_major ? y1 : x1;
    const i64 d_major = x_major ? dx : dy, d_minor = x_major ? dy : dx;
    const i64 s_major = d_major > 0 ? 1 : -1, s_minor = d_minor > 0 ? 1 : (d_minor < 0 ? -1 : 0);
    const i64 n = std::llabs(d_major), a = std::llabs(d_minor);
    const i64 major_size = x_major ? image_.width() : image_.height();
    const i64 minor_size = x_major ? image_.height() : image_.width();

    const bool phase_at_start = dot_phase_;
    if (dotted) dot_phase_ = ((n & 1) != 0) != dot_phase_;

    // Steps whose major coordinate lies in the image.
    i64 k_first = s_major > 0 ? -major0 : major0 - (major_size - 1);
    i64 k_last = s_major > 0 ? major_size - 1 - major0 : major0;
    k_first = std::max<i64>(k_first, 0);
    k_last = std::min<i64>(k_last, n - 1);
    if (k_first > k_last) return;

    // Steps whose minor coordinate lies in the image; q_k never decreases.
    const i64 q_lo = s_minor >= 0 ? -minor0 : minor0 - (minor_size - 1);
    const i64 q_hi = s_minor >= 0 ? minor_size - 1 - minor0 : minor0;
    if (a == 0) {
        if (q_lo > 0 || q_hi < 0) return;
    } else {
        // q_k ≥ Q ⇔ 2ka ≥ 2nQ − n + 1;  q_k ≤ Q ⇔ 2ka ≤ 2nQ + n.
        const i128 first = ceil_div(i128{2} * n * q_lo - n + 1, i128{2} * a);
        const i128 last = floor_div(i128{2} * n * q_hi + n, i128{2} * a);
        if (first > k_first) k_first = first > k_last ? k_last + 1 : static_cast<i64>(first);
        if (last < k_last) k_last = last < k_first ? k_first - 1 : static_cast<i64>(last);
        if (k_first > k_last) return;
    }

    const i64 den = 2 * n;
    const i128 num = i128{2} * k_first * a + n - 1;
    i64 q = static_cast<i64>(num / den);
    i64 r = static_cast<i64>(num % den);

    const CanvasState& st = state();
    const QRgb pen = rgb32(st.pen_colour);
    const QRgb gap = rgb32(st.brush_colour);
    const bool fill_gaps = st.brush_style == BrushStyle::bsSolid;  // an opaque background
    uchar* const bits = image_.bits();
    const i64 stride = image_.bytesPerLine() / static_cast<i64>(sizeof(QRgb));
    auto* const pixels = reinterpret_cast<QRgb*>(bits);

    for (i64 k = k_first; k <= k_last; ++k) {
        const i64 major = major0 + s_major * k, minor = minor0 + s_minor * q;
        const i64 x = x_major ? major : minor, y = x_major ? minor : major;
        QRgb* p = pixels + y * stride + x;
        if (!dotted || (((k & 1) != 0) == phase_at_start))
            *p = pen;
        else if (fill_gaps)
            *p = gap;
        r += 2 * a;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

// A pen wider than one pixel: solid, round caps and joins, no antialiasing, centred on the
// pixel row, so a 3-px line covers its row and one either side. Odd widths are filled as the
// capsule of pixel centres within half the width of the segment: it matches QPainter's aliased
// round-capped stroke (shifted by half a pixel) wherever segments join, and costs a fraction
// of it. Even widths have no centred pixel rows and go to QPainter. The segment is first
// clipped to the image grown by the pen, which keeps huge coordinates out and changes nothing
// visible. A zero-length segment draws nothing.
void RasterCanvas::wide_line(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2) return;
    const CanvasState& st = state();
    const double grow = st.pen_width + 2.0;
    double px = x1, py = y1, qx = x2, qy = y2;
    if (!clip_segment(px, py, qx, qy, -grow, -grow, image_.width() - 1 + grow, image_.height() - 1 + grow))
        return;
    if (st.pen_width % 2 == 1) {
        fill_capsule(image_, px, py, qx, qy, st.pen_width / 2.0, rgb32(st.pen_colour));
        return;
    }
    QPainter& p = painter();
    p.setPen(QPen(qcolour(st.pen_colour), st.pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(px + 0.5, py + 0.5), QPointF(qx + 0.5, qy + 0.5));
}

void RasterCanvas::draw_text(int x, int y, std::string_view s)
{
    const CanvasState& st = state();
    const Colour cell = st.brush_colour;
    text(x, y, s, st.font_colour, st.brush_style == BrushStyle::bsSolid ? &cell : nullptr);
}

void RasterCanvas::text(int x, int y, std::string_view s, Colour font, const Colour* cell)
{
    if (s.empty()) return;
    const i64 height = metrics_.height();
    // Entirely outside (a glyph may overhang its cell by a pixel or two): nothing to do. The
    // width is measured only when it decides something.
    if (x >= image_.width() || y >= image_.height() || i64{y} + height + 4 <= 0) return;
    if (x < 0 && i64{x} + text_width(s) + 4 <= 0) return;
    if (cell) fill_box(image_, x, y, i64{x} + text_width(s) - 1, i64{y} + height - 1, rgb32(*cell));
    QPainter& p = painter();
    p.setPen(qcolour(font));
    p.drawText(QPoint(x, y + metrics_.ascent()), QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
}

// Covers x1 … x2 − 1, y1 … y2 − 1: the interior with the brush, then the outline with the pen.
void RasterCanvas::draw_rectangle(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    i64 left = std::min(x1, x2), right = i64{std::max(x1, x2)} - 1;
    i64 top = std::min(y1, y2), bottom = i64{std::max(y1, y2)} - 1;
    if (left > right || top > bottom) return;
    // Edges far outside move to just outside: the visible part stays the same.
    const i64 w = std::max(st.pen_width, 1), lo_x = -w - 2, lo_y = -w - 2;
    const i64 hi_x = image_.width() + w + 1, hi_y = image_.height() + w + 1;
    left = std::clamp(left, lo_x, hi_x);
    right = std::clamp(right, lo_x, hi_x);
    top = std::clamp(top, lo_y, hi_y);
    bottom = std::clamp(bottom, lo_y, hi_y);

    if (st.brush_style == BrushStyle::bsSolid)
        fill_box(image_, left + 1, top + 1, right - 1, bottom - 1, rgb32(st.brush_colour));

    if (st.pen_width > 1) {
        QPainter& p = painter();
        p.setPen(QPen(qcolour(st.pen_colour), st.pen_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(left + 0.5, top + 0.5, static_cast<double>(right - left), static_cast<double>(bottom - top)));
        return;
    }
    if (left == right || top == bottom) {  // a single row or column: no inside, all outline
        fill_box(image_, left, top, right, bottom, rgb32(st.pen_colour));
        return;
    }
    // The four sides as one closed outline, so a dotted pen keeps its phase around the corners.
    const bool dotted = st.pen_style == PenStyle::psDot;
    dot_phase_ = false;
    const int l = static_cast<int>(left), r = static_cast<int>(right);
    const int t = static_cast<int>(top), b = static_cast<int>(bottom);
    thin_line(l, t, r, t, dotted);
    thin_line(r, t, r, b, dotted);
    thin_line(r, b, l, b, dotted);
    thin_line(l, b, l, t, dotted);
    dot_continues_ = false;
}

// The ellipse inscribed in x1 … x2 − 1, y1 … y2 − 1; with a 1-px pen it is aliased and crisp.
void RasterCanvas::draw_ellipse(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const i64 left = std::min(x1, x2), right = i64{std::max(x1, x2)} - 1;
    const i64 top = std::min(y1, y2), bottom = i64{std::max(y1, y2)} - 1;
    if (left > right || top > bottom) return;
    QPainter& p = painter();
    QPen pen(qcolour(st.pen_colour), std::max(st.pen_width, 1));
    if (st.pen_width <= 1 && st.pen_style == PenStyle::psDot) pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    if (st.brush_style == BrushStyle::bsSolid)
        p.setBrush(qcolour(st.brush_colour));
    else
        p.setBrush(Qt::NoBrush);
    constexpr i64 small = i64{1} << 24;
    const bool fits = std::max({std::llabs(left), std::llabs(right), std::llabs(top), std::llabs(bottom)}) < small;
    if (st.pen_width <= 1 && fits)
        p.drawEllipse(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                            static_cast<int>(bottom - top)));
    else
        p.drawEllipse(QRectF(left + 0.5, top + 0.5, static_cast<double>(right - left), static_cast<double>(bottom - top)));
    p.setBrush(Qt::NoBrush);
}

}  // namespace lumira
