// Pixel fills written straight into an RGB32 image, shared by the raster canvas and the painter
// canvas's image paths: boxes, clipped segments and round-capped strokes (capsules).
#pragma once

#include <QImage>

#include <cstdint>

#include "diagrams/line_pixels.h"  // clip_segment

namespace lumira {

// Fills the pixels x0 … x1, y0 … y1 (inclusive) that lie in the image.
void fill_box(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, QRgb pixel);

// The round-capped stroke of width 2r about p → q (pixel centres at whole coordinates): every
// pixel whose centre lies within r of the segment.
void fill_capsule(QImage& image, double px, double py, double qx, double qy, double r, QRgb pixel);

}  // namespace lumira
