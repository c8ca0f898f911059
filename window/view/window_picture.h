// The window's picture: the display list the drawing procedures draw on, drawn through at
// once onto the device canvas of the current view, and the image that canvas fills.
//
// At zoom 1 on a screen of device pixel ratio 1 the device canvas is the raster canvas on a
// 1010 × 713 image: the exact picture. At any other zoom z or ratio d it is a painter canvas
// at scale z on an image of (1010·z·d) × (713·z·d) pixels with device pixel ratio d, so lines
// and texts are drawn sharp at the pixels the screen has. A change of view replays the list
// onto the new device; nothing is computed again and no state changes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <variant>

#include "diagrams/display_list.h"
#include "devices/painter/painter_canvas.h"
#include "devices/raster/raster_canvas.h"
#include "program/zoom_steps.h"  // scaled_length

class QPainter;
class QRect;

namespace lumira {

class WindowPicture final : public DisplayList {
public:
    WindowPicture();
    ~WindowPicture() override;

    // The image the device canvas draws into (after finish, with no painter open).
    const QImage& image() const { return image_; }
    double zoom() const { return zoom_; }
    double device_pixel_ratio() const { return ratio_; }
    // The picture's size in the window's logical pixels at the current zoom.
    QSize logical_size() const;
    // The picture's top-left corner in the window (non-zero when centred in full screen).
    QPoint origin() const { return origin_; }
    void set_origin(QPoint origin) { origin_ = origin; }

    // Makes the picture that of zoom z and device pixel ratio d, replaying the display list
    // when either changes. Returns whether anything changed.
    bool set_view(double zoom, double ratio);

    // Ends the device canvas's painter, so that the image can be shown.
    void finish();

    // Copies the exposed part of the picture onto a widget painter; what lies outside the
    // picture (full screen) is filled with the window colour. `shown`, when given, is an image
    // of the picture's size shown in its place (the picture with an overlay).
    void paint(QPainter& p, const QRect& exposed, Colour window, const QImage* shown = nullptr) const;

    // A copy of the picture with `draw` drawn over it through a device canvas of the same view;
    // the kept picture and its display list stay as they are. A fault of `draw` propagates.
    QImage drawn_over(const std::function<void(Canvas&)>& draw);

private:
    void make_device();

    QImage image_;
    std::unique_ptr<RasterCanvas> raster_;
    std::unique_ptr<PainterCanvas> painter_;
    double zoom_ = 1.0;
    double ratio_ = 1.0;
    QPoint origin_;
};

}  // namespace lumira
