#include "raster_canvas.h"

#include "diagrams/line_pixels.h"
#include "diagrams/text_cell.h"
#include "files/atomic_file.h"
#include "pixel_fill.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace lumira {

namespace {

using i64 = std::int64_t;

QRgb rgb32(Colour c) { return 0xFF000000u | (c & 0xFFFFFFu); }
QColor qcolour(Colour c) { return QColor::fromRgb(rgb32(c)); }

}  // namespace

QImage make_client_image()
{
    QImage image(client_width, client_height, QImage::Format_RGB32);
    image.fill(rgb32(0xFFFFFF));
    return image;
}

bool save_png(const QImage& image, const QString& path)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) return false;
    const QByteArray& bytes = png.data();
    return !write_file_atomically(QFile::encodeName(path).toStdString(),
                                  std::string_view(bytes.constData(), std::size_t(bytes.size())));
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

void RasterCanvas::on_move(int, int) { dots_.break_off(); }

void RasterCanvas::draw_line(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    if (st.pen_width > 1) {
        dots_.break_off();
        wide_line(x1, y1, x2, y2);
        return;
    }
    thin_line(x1, y1, x2, y2, st.pen_style == PenStyle::psDot);
}

// The pixels of a 1-px line: see line_steps.
void RasterCanvas::thin_line(int x1, int y1, int x2, int y2, bool dotted)
{
    std::optional<LineSteps> L = line_steps(x1, y1, x2, y2, image_.width(), image_.height());
    const bool phase_at_start = dots_.line(x1, y1, x2, y2, L ? L->n : 0, dotted);
    if (!L || L->empty()) return;

    const CanvasState& st = state();
    const QRgb pen = rgb32(st.pen_colour);
    const QRgb gap = rgb32(st.brush_colour);
    const bool fill_gaps = st.brush_style == BrushStyle::bsSolid;  // an opaque background
    uchar* const bits = image_.bits();
    const i64 stride = image_.bytesPerLine() / static_cast<i64>(sizeof(QRgb));
    auto* const pixels = reinterpret_cast<QRgb*>(bits);

    for (i64 k = L->k_first; k <= L->k_last; ++k) {
        QRgb* p = pixels + L->y(k) * stride + L->x(k);
        if (!dotted || DotPhase::is_dot(k, phase_at_start))
            *p = pen;
        else if (fill_gaps)
            *p = gap;
        L->advance();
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
    text(x, y, s, st.font_colour, text_cell_fill(st));
}

void RasterCanvas::text(int x, int y, std::string_view s, Colour font, const Colour* fill)
{
    const std::optional<TextCell> cell = text_cell(x, y, s, metrics_.height(), metrics_.ascent(), fill != nullptr, image_.width(),
                                                   image_.height(), [this](std::string_view t) { return text_width(t); });
    if (!cell) return;
    if (fill)
        fill_box(image_, cell->left, cell->top, cell->left + cell->width - 1, cell->top + cell->height - 1, rgb32(*fill));
    QPainter& p = painter();
    p.setPen(qcolour(font));
    p.drawText(QPoint(x, static_cast<int>(cell->baseline)), QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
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
    const bool dotted = st.pen_style == PenStyle::psDot;
    closed_outline(dots_, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom), [&](int x1, int y1, int x2, int y2) { thin_line(x1, y1, x2, y2, dotted); });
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
