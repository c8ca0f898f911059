#include "painter_canvas.h"

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "devices/qt_text.h"
#include "diagrams/text_cell.h"
#include "devices/raster/pixel_fill.h"
#include "devices/window_font.h"
#include "diagrams/client_area.h"

namespace lumira {

namespace {

QColor qcolour(Colour c) { return QColor::fromRgb(QRgb(0xFF000000u | (c & 0xFFFFFFu))); }

// A document of shapes (a PDF, an SVG, a printer), not pixels: there a polyline covers exactly
// what its segments covered.
bool draws_a_document(const QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    if (!engine) return false;
    switch (engine->type()) {
    case QPaintEngine::Pdf: case QPaintEngine::SVG: case QPaintEngine::Picture: case QPaintEngine::User: return true;
    default: return false;
    }
}

QFont scaled_font(double scale)
{
    QFont f = window_font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(11.0 * scale))));
    return f;
}

// The part t0 … t1 (0 ≤ t0 ≤ t1 ≤ 1) of the segment p → q that lies in the box; false when none.
bool clip_parameters(QPointF p, QPointF q, const QRectF& box, double& t0, double& t1)
{
    return clip_range(p.x(), p.y(), q.x(), q.y(), box.left(), box.top(), box.right(), box.bottom(), t0, t1);
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, double scale)
    : scale_(scale), external_(&painter), font_(scaled_font(scale)), logical_(window_font()), scaled_(font_)
{
    painter.save();
    set_up(painter);
}

PainterCanvas::PainterCanvas(QPaintDevice& device, double scale)
    : scale_(scale), device_(&device), font_(scaled_font(scale)), logical_(window_font()), scaled_(font_)
{
    if (device.devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(&device);
        const QImage::Format f = image->format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) {
            image_ = image;
            device_scale_ = scale * image->devicePixelRatio();
        }
    }
}

PainterCanvas::~PainterCanvas()
{
    finish();
    if (external_) external_->restore();
}

void PainterCanvas::finish()
{
    draw_held();
    if (own_) own_->end();
    own_.reset();
}

void PainterCanvas::set_area(int width, int height)
{
    draw_held();
    area_width_ = width;
    area_height_ = height;
    if (external_) external_->setClipRect(QRectF(0, 0, width * scale_, height * scale_));
    if (own_) own_->setClipRect(QRectF(0, 0, width * scale_, height * scale_));
}

void PainterCanvas::set_up(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(QRectF(0, 0, area_width_ * scale_, area_height_ * scale_));
    p.setFont(font_);
    p.setBrush(Qt::NoBrush);
}

QPainter& PainterCanvas::painter()
{
    if (external_) return *external_;
    if (!own_) {
        own_ = std::make_unique<QPainter>(device_);
        set_up(*own_);
    }
    return *own_;
}

int PainterCanvas::text_width(std::string_view s) const { return logical_.horizontalAdvance(qs(s)); }

void PainterCanvas::draw_background(Colour window)
{
    draw_held();
    painter().fillRect(QRectF(0, 0, area_width_ * scale_, area_height_ * scale_), qcolour(window));
}

void PainterCanvas::draw_label(int x, int y, std::string_view s, Colour font) { text(x, y, s, font, nullptr); }

void PainterCanvas::on_move(int, int) { dots_.break_off(); }

void PainterCanvas::draw_line(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const double s = scale_;
    QPainter& p = painter();
    if (st.pen_width > 1) {
        dots_.break_off();
        if (x1 == x2 && y1 == y2) return;
        if (image_) {
            fast_wide_line(x1, y1, x2, y2);
            return;
        }
        const double grow = st.pen_width + 2.0;
        const QPointF a((x1 + 0.5) * s, (y1 + 0.5) * s), b((x2 + 0.5) * s, (y2 + 0.5) * s);
        double t0, t1;
        const QRectF box(-grow * s, -grow * s, (area_width_ + 2 * grow) * s, (area_height_ + 2 * grow) * s);
        if (!clip_parameters(a, b, box, t0, t1)) return;
        if (t0 == 0.0 && t1 == 1.0 && draws_a_document(p)) {
            stroke_later(a, b, st.pen_colour, st.pen_width * s);
            return;
        }
        draw_held();
        p.setPen(QPen(qcolour(st.pen_colour), st.pen_width * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QLineF(a + (b - a) * t0, a + (b - a) * t1));
        return;
    }
    draw_held();

    // One pixel wide: n steps along the major axis, pixel k centred k steps from the start,
    // the end pixel left out. Drawn as the band from half a step before the first pixel's
    // centre to half a step before the end's, s wide with flat caps.
    const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    const bool dotted = st.pen_style == PenStyle::psDot;
    const bool phase_at_start = dots_.line(x1, y1, x2, y2, n, dotted);
    if (n == 0) return;

    const QPointF step(dx * s / double(n), dy * s / double(n));
    const QPointF first = QPointF((x1 + 0.5) * s, (y1 + 0.5) * s) - step / 2.0;
    // Only the steps near the client area are drawn: far-away coordinates cost nothing.
    double t0, t1;
    const QRectF box(-3 * s, -3 * s, (area_width_ + 6) * s, (area_height_ + 6) * s);
    if (!clip_parameters(first, first + step * double(n), box, t0, t1)) return;
    const long long k0 = std::max(0LL, static_cast<long long>(std::floor(t0 * n)));
    const long long k1 = std::min(n, static_cast<long long>(std::ceil(t1 * n)));
    if (k0 >= k1) return;
    if (fast_line(x1, y1, x2, y2, k0, k1, dotted, phase_at_start)) return;
    const QLineF band(first + step * double(k0), first + step * double(k1));

    if (dotted && st.brush_style == BrushStyle::bsSolid)  // an opaque background fills the gaps
        p.setPen(QPen(qcolour(st.brush_colour), s, Qt::SolidLine, Qt::FlatCap)), p.drawLine(band);
    QPen pen(qcolour(st.pen_colour), s, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (dotted) {
        // Dash lengths are in pen widths: one step is |step| / s of them.
        const double len = std::hypot(step.x(), step.y()) / s;
        pen.setDashPattern({len, len});
        pen.setDashOffset(DotPhase::is_dot(k0, phase_at_start) ? 0.0 : len);
    }
    p.setPen(pen);
    p.drawLine(band);
}

bool PainterCanvas::fast_line(int x1, int y1, int x2, int y2, long long k0, long long k1, bool dotted,
                              bool phase_at_start)
{
    if (!image_ || (x1 != x2 && y1 != y2)) return false;
    const CanvasState& st = state();
    const QRgb pen = 0xFF000000u | (st.pen_colour & 0xFFFFFFu);
    const QRgb gap = 0xFF000000u | (st.brush_colour & 0xFFFFFFu);
    const bool fill_gaps = dotted && st.brush_style == BrushStyle::bsSolid;
    const long long sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0), sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    auto box = [&](long long ax, long long ay, long long bx, long long by, QRgb colour) {
        fill_logical_box(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), colour);
    };
    if (!dotted) {
        box(x1 + sx * k0, y1 + sy * k0, x1 + sx * (k1 - 1), y1 + sy * (k1 - 1), pen);
        return true;
    }
    // The gaps as one band first, so that below one device pixel per logical pixel a dot
    // sharing its device pixel with a gap stays a dot.
    const long long last = k1 - 1;
    if (fill_gaps) box(x1 + sx * k0, y1 + sy * k0, x1 + sx * last, y1 + sy * last, gap);
    for (long long k = k0; k < k1; ++k)
        if (DotPhase::is_dot(k, phase_at_start)) box(x1 + sx * k, y1 + sy * k, x1 + sx * k, y1 + sy * k, pen);
    return true;
}

// Device pixels of logical pixels v0 … v1 along one axis: lround(v0·S) … lround((v1+1)·S) − 1,
// and never none: below one device pixel per logical pixel a run that would round to nothing
// keeps the device pixel at its rounded start, so that no line of the picture vanishes.
void PainterCanvas::fill_logical_box(long long x0, long long y0, long long x1, long long y1, QRgb colour)
{
    const double S = device_scale_;
    auto lo = [S](long long v) { return static_cast<long long>(std::llround(double(v) * S)); };
    auto hi = [&](long long v0, long long v1) { return std::max(lo(v0), lo(v1 + 1) - 1); };
    fill_box(*image_, lo(x0), lo(y0), hi(x0, x1), hi(y0, y1), colour);
}

// The capsule of pixel centres within width·S / 2 of the segment between the logical pixels'
// centres, in device pixels (centres at whole coordinates there).
void PainterCanvas::fast_wide_line(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const double S = device_scale_;
    double px = (x1 + 0.5) * S - 0.5, py = (y1 + 0.5) * S - 0.5, qx = (x2 + 0.5) * S - 0.5, qy = (y2 + 0.5) * S - 0.5;
    const double grow = (st.pen_width + 2.0) * S;
    if (!clip_segment(px, py, qx, qy, -grow, -grow, image_->width() - 1 + grow, image_->height() - 1 + grow)) return;
    fill_capsule(*image_, px, py, qx, qy, st.pen_width * S / 2.0, 0xFF000000u | (st.pen_colour & 0xFFFFFFu));
}

void PainterCanvas::draw_text(int x, int y, std::string_view s)
{
    const CanvasState& st = state();
    text(x, y, s, st.font_colour, text_cell_fill(st));
}

void PainterCanvas::text(int x, int y, std::string_view s, Colour font, const Colour* fill)
{
    // In logical pixels, as the raster canvas places it.
    const std::optional<TextCell> cell =
        text_cell(x, y, s, logical_.height(), logical_.ascent(), fill != nullptr, area_width_, area_height_,
                  [this](std::string_view t) { return text_width(t); });
    if (!cell) return;
    draw_held();
    const double sc = scale_;
    QPainter& p = painter();
    if (fill)
        p.fillRect(QRectF(double(cell->left) * sc, double(cell->top) * sc, double(cell->width) * sc, double(cell->height) * sc),
                   qcolour(*fill));
    p.setPen(qcolour(font));
    p.drawText(QPointF(double(cell->left) * sc, double(cell->baseline) * sc), qs(s));
}

// Covers x1 … x2 − 1, y1 … y2 − 1: the inside with the brush, then the outline with the pen.
void PainterCanvas::draw_rectangle(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const double s = scale_;
    long long left = std::min(x1, x2), right = static_cast<long long>(std::max(x1, x2)) - 1;
    long long top = std::min(y1, y2), bottom = static_cast<long long>(std::max(y1, y2)) - 1;
    if (left > right || top > bottom) return;
    const long long w = std::max(st.pen_width, 1);
    left = std::clamp<long long>(left, -w - 2, area_width_ + w + 1);
    right = std::clamp<long long>(right, -w - 2, area_width_ + w + 1);
    top = std::clamp<long long>(top, -w - 2, area_height_ + w + 1);
    bottom = std::clamp<long long>(bottom, -w - 2, area_height_ + w + 1);
    QPainter& p = painter();
    // Outlined in the fill's own colour (a QR code's modules, a background), the box is one fill
    // on a vector device: one operation instead of a fill and four lines, the same area covered.
    if (!image_ && st.brush_style == BrushStyle::bsSolid && st.pen_style == PenStyle::psSolid && st.pen_width == 1 &&
        st.pen_colour == st.brush_colour) {
        fill_later(QRectF(left * s, top * s, (right - left + 1) * s, (bottom - top + 1) * s), st.brush_colour);
        return;
    }
    draw_held();
    if (st.brush_style == BrushStyle::bsSolid && right - left >= 2 && bottom - top >= 2)
        p.fillRect(QRectF((left + 1) * s, (top + 1) * s, (right - left - 1) * s, (bottom - top - 1) * s),
                   qcolour(st.brush_colour));
    if (st.pen_width > 1) {
        p.setPen(QPen(qcolour(st.pen_colour), st.pen_width * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF((left + 0.5) * s, (top + 0.5) * s, (right - left) * s, (bottom - top) * s));
        return;
    }
    if (left == right || top == bottom) {
        if (image_) {
            fill_logical_box(left, top, right, bottom, 0xFF000000u | (st.pen_colour & 0xFFFFFFu));
            return;
        }
        p.fillRect(QRectF(left * s, top * s, (right - left + 1) * s, (bottom - top + 1) * s), qcolour(st.pen_colour));
        return;
    }
    closed_outline(dots_, int(left), int(top), int(right), int(bottom),
                   [this](int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2); });
}

// The ellipse inscribed in the same box as Rectangle.
void PainterCanvas::draw_ellipse(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const double s = scale_;
    const long long left = std::min(x1, x2), right = static_cast<long long>(std::max(x1, x2)) - 1;
    const long long top = std::min(y1, y2), bottom = static_cast<long long>(std::max(y1, y2)) - 1;
    if (left > right || top > bottom) return;
    constexpr long long far = 1LL << 20;  // an ellipse that far away shows nothing of itself
    if (std::max({std::llabs(left), std::llabs(right), std::llabs(top), std::llabs(bottom)}) > far) return;
    draw_held();
    QPainter& p = painter();
    QPen pen(qcolour(st.pen_colour), std::max(st.pen_width, 1) * s);
    if (st.pen_width <= 1 && st.pen_style == PenStyle::psDot) pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    if (st.brush_style == BrushStyle::bsSolid)
        p.setBrush(qcolour(st.brush_colour));
    else
        p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF((left + 0.5) * s, (top + 0.5) * s, (right - left) * s, (bottom - top) * s));
    p.setBrush(Qt::NoBrush);
}

void PainterCanvas::fill_later(const QRectF& box, Colour c)
{
    if (held_ != Held::fills || held_colour_ != c) {
        draw_held();
        held_ = Held::fills;
        held_colour_ = c;
    }
    held_boxes_.push_back(box);
}

void PainterCanvas::stroke_later(QPointF a, QPointF b, Colour c, double width)
{
    if (held_ != Held::polyline || held_colour_ != c || held_width_ != width || held_points_.back() != a) {
        draw_held();
        held_ = Held::polyline;
        held_colour_ = c;
        held_width_ = width;
        held_points_.push_back(a);
    }
    held_points_.push_back(b);
}

void PainterCanvas::draw_held()
{
    const Held held = std::exchange(held_, Held::nothing);
    if (held == Held::nothing) return;
    QPainter& p = painter();
    if (held == Held::fills) {
        p.setPen(Qt::NoPen);
        p.setBrush(qcolour(held_colour_));
        for (const QRectF& r : held_boxes_) p.drawRects(&r, 1);
        p.setBrush(Qt::NoBrush);
        held_boxes_.clear();
    } else {
        p.setPen(QPen(qcolour(held_colour_), held_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(held_points_);
        held_points_.clear();
    }
}

}  // namespace lumira
