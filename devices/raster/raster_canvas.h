// The canvas that rasterises into a QImage (RGB32, the 1010 × 713 client area). Qt Gui only:
// a QGuiApplication must exist before a RasterCanvas is made (the font needs it).
//
// Pixel rules: 1-px lines, solid and dotted, are an integer Bresenham of our own written
// straight into the image, clipped to it, end pixel left out; wider pens draw solid with round
// caps and joins (odd widths as exact capsules of our own, even widths through QPainter). Rectangle and Ellipse cover x1 … x2 − 1, y1 … y2 − 1.
// Text is the window font (Arial, 11 px, through fontconfig) with the top-left corner of its
// cell at (x, y), glyphs antialiased as the window's own widgets paint them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

#include "devices/window_font.h"
#include "diagrams/canvas.h"
#include "diagrams/client_area.h"
#include "diagrams/line_pixels.h"

namespace lumira {

// A client-area image: 1010 × 713, Format_RGB32, filled white.
QImage make_client_image();

// Writes the image as PNG, atomically (files/atomic_file.h); false when it cannot be written.
bool save_png(const QImage& image, const QString& path);

class RasterCanvas : public Canvas {
public:
    // Draws into image, which must be Format_RGB32 and outlive the canvas.
    explicit RasterCanvas(QImage& image);
    ~RasterCanvas() override;
    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    int text_width(std::string_view s) const override;

    // Ends the QPainter kept open on the image (it reopens on the next wide line, text or
    // shape). Needed only before something that wants the image without an active painter.
    void finish();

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
    void thin_line(int x1, int y1, int x2, int y2, bool dotted);
    void wide_line(int x1, int y1, int x2, int y2);
    void text(int x, int y, std::string_view s, Colour font, const Colour* fill);

    QImage& image_;
    QFont font_;
    QFontMetrics metrics_;
    std::unique_ptr<QPainter> painter_;  // opened lazily, kept open between calls

    // TextOut asks for the width of the text it has just drawn: shaping it once more would
    // cost as much as drawing it, so the last measured text is remembered.
    mutable std::string last_text_;
    mutable int last_width_ = 0;

    DotPhase dots_;  // carried across the LineTo calls of a dotted polyline
};

}  // namespace lumira
