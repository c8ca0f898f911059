// The canvas that draws with QPainter on any paint device: a QImage at any scale and device
// pixel ratio, an SVG generator, a PDF writer, a printer. Qt Gui only.
//
// Meaning of each operation at scale s (logical client-area pixels times s in the painter's
// coordinates): a logical pixel (x, y) is the box [x·s, (x+1)·s) × [y·s, (y+1)·s); a 1-px line
// runs through the centres of its pixels, s wide, the end pixel left out; a dotted 1-px line
// alternates logical pixels along its major axis with the phase rules of the raster canvas
// (on an image below one device pixel per logical pixel, each line and dot keeps at least the
// device pixel at its rounded place);
// wider pens are width·s wide, solid, with round caps and joins; rectangles and ellipses cover
// the same logical box as on the raster canvas; text is the window font at pixel size 11·s
// (rounded) with the top-left corner of its cell at (x·s, y·s). Widths of texts, and so every
// position after TextOut, are those of the raster canvas at 11 px: the layout does not move.
//
// The raster canvas stays the canvas at scale 1 on a plain image: it alone holds the exact
// pixel rules of the window.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include <memory>
#include <string_view>

#include "diagrams/canvas.h"
#include "diagrams/client_area.h"
#include "diagrams/line_pixels.h"

class QPaintDevice;

namespace lumira {

class PainterCanvas final : public Canvas {
public:
    // Draws with painter, which must be active and outlive the canvas. The picture is clipped
    // to the client area at this scale (from the painter's origin).
    PainterCanvas(QPainter& painter, double scale);
    // Draws on device, opening a painter on it when needed (see finish).
    PainterCanvas(QPaintDevice& device, double scale);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    double scale() const { return scale_; }
    int text_width(std::string_view s) const override;

    // Ends a painter this canvas opened on its device (it reopens on the next operation).
    void finish();
    // The logical area drawn into and clipped to: the client area unless a picture of another
    // size (the spectrum laid out for its window) sets its own.
    void set_area(int width, int height);

protected:
    void draw_background(Colour window) override;
    void draw_label(int x, int y, std::string_view s, Colour font) override;
    void on_move(int x, int y) override;
    void draw_line(int x1, int y1, int x2, int y2) override;
    void draw_text(int x, int y, std::string_view s) override;
    void draw_rectangle(int x1, int y1, int x2, int y2) override;
    void draw_ellipse(int x1, int y1, int x2, int y2) override;

private:
    QPainter& painter();
    void set_up(QPainter& p) const;
    void text(int x, int y, std::string_view s, Colour font, const Colour* fill);

    // Lines into an image are filled straight into its pixels (the same rules, much faster
    // than stroking through QPainter): axis-parallel 1-px lines and wide pens.
    bool fast_line(int x1, int y1, int x2, int y2, long long k0, long long k1, bool dotted, bool phase_at_start);
    void fast_wide_line(int x1, int y1, int x2, int y2);
    // Fills the logical pixels x0 … x1 × y0 … y1 of the image, at least one device pixel each way.
    void fill_logical_box(long long x0, long long y0, long long x1, long long y1, QRgb colour);

    // A run of fills in one colour (a QR code's modules) on a vector device is held back and
    // drawn under one brush: a PDF then states its colour once, not around each fill (each stays
    // a fill of its own, which viewers align to their pixels). On a document of shapes (PDF,
    // SVG, printer) a wide pen's segments that join end to start (a curve) are one polyline,
    // whose round joins cover what the segments' round caps covered. Every other operation
    // first draws what is held.
    void fill_later(const QRectF& box, Colour c);
    void stroke_later(QPointF a, QPointF b, Colour c, double width);
    void draw_held();

    double scale_;
    QImage* image_ = nullptr;    // the device when it is an opaque 32-bit image
    double device_scale_ = 1.0;  // device pixels per logical pixel on that image
    QPainter* external_ = nullptr;
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> own_;
    QFont font_;           // the window font at pixel size 11·s
    QFontMetrics logical_; // the window font at 11 px: widths and cell heights in logical pixels
    QFontMetrics scaled_;  // ascent of the scaled font

    int area_width_ = client_width;
    int area_height_ = client_height;
    DotPhase dots_;  // carried across the LineTo calls of a dotted polyline, as on the raster canvas

    enum class Held { nothing, fills, polyline };
    Held held_ = Held::nothing;
    Colour held_colour_ = 0;
    double held_width_ = 0;
    QVector<QRectF> held_boxes_;
    QPolygonF held_points_;
};

}  // namespace lumira
