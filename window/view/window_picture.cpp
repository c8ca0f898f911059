#include "window/view/window_picture.h"

#include <QPainter>
#include <QRect>
#include <QRegion>

#include <cmath>

namespace lumira {

WindowPicture::WindowPicture() : image_(make_client_image()) { make_device(); }

WindowPicture::~WindowPicture()
{
    set_device(nullptr);
    finish();
}

QSize WindowPicture::logical_size() const
{
    return {scaled_length(client_width, zoom_), scaled_length(client_height, zoom_)};
}

void WindowPicture::make_device()
{
    raster_.reset();
    painter_.reset();
    if (zoom_ == 1.0 && ratio_ == 1.0) {
        raster_ = std::make_unique<RasterCanvas>(image_);
        set_device(raster_.get());
    } else {
        painter_ = std::make_unique<PainterCanvas>(image_, zoom_);
        set_device(painter_.get());
    }
}

bool WindowPicture::set_view(double zoom, double ratio)
{
    if (zoom == zoom_ && ratio == ratio_) return false;
    set_device(nullptr);
    raster_.reset();
    painter_.reset();
    zoom_ = zoom;
    ratio_ = ratio;
    const double s = zoom * ratio;
    image_ = QImage(scaled_length(client_width, s), scaled_length(client_height, s), QImage::Format_RGB32);
    image_.fill(Qt::white);
    image_.setDevicePixelRatio(ratio);
    make_device();
    // The position and state the drawing left stay with this canvas; the device gets the
    // picture and then the same state, so that what is drawn next continues as before.
    const CanvasState now = state();
    replay(ops(), *device());
    device()->set_pen_colour(now.pen_colour);
    device()->set_pen_width(now.pen_width);
    device()->set_pen_style(now.pen_style);
    device()->set_brush_colour(now.brush_colour);
    device()->set_brush_style(now.brush_style);
    device()->set_font_colour(now.font_colour);
    if (device()->state().x != now.x || device()->state().y != now.y) device()->MoveTo(now.x, now.y);
    finish();
    return true;
}

void WindowPicture::finish()
{
    if (raster_) raster_->finish();
    if (painter_) painter_->finish();
}

void WindowPicture::paint(QPainter& p, const QRect& exposed, Colour window, const QImage* shown) const
{
    const QImage& image = shown && shown->size() == image_.size() ? *shown : image_;
    if (origin_.isNull() && zoom_ == 1.0 && ratio_ == 1.0) {
        p.drawImage(exposed, image, exposed);  // one image pixel per window pixel
        return;
    }
    const QRect picture(origin_, logical_size());
    const QRegion outside = QRegion(exposed) - picture;
    for (const QRect& r : outside) p.fillRect(r, QColor::fromRgb(QRgb(0xFF000000u | window)));
    p.save();
    p.setClipRect(exposed & picture);
    p.drawImage(origin_, image);
    p.restore();
}

QImage WindowPicture::drawn_over(const std::function<void(Canvas&)>& draw)
{
    finish();
    QImage copy = image_;
    if (raster_) {
        RasterCanvas canvas(copy);
        draw(canvas);
        canvas.finish();
    } else {
        PainterCanvas canvas(copy, zoom_);
        draw(canvas);
        canvas.finish();
    }
    return copy;
}

}  // namespace lumira
