// A picture of few colours as a palette image, for a small PNG. Qt Gui only.
#pragma once

#include <QImage>

namespace lumira {

// `image` (32-bit RGB) with a palette: its own colours when they are no more than 256, else
// Qt's 6 × 6 × 6 cube by threshold. The same pixels as Qt's
// convertToFormat(Format_Indexed8, ThresholdDither | AvoidDither), in a fraction of its time:
// Qt looks for the colours with far more work.
QImage palette_image(const QImage& image);

}  // namespace lumira
