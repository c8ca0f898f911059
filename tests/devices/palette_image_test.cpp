// The palette image of a picture: its own colours while they are few, else Qt's cube, pixel for
// pixel what Qt's own conversion gives.
#include <gtest/gtest.h>

#include <QImage>

#include "devices/raster/palette_image.h"

namespace lumira {
namespace {

// A white picture with `colours` colours besides white, each in a run of three pixels.
QImage picture_of(int colours)
{
    QImage image(97, 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int k = 0; k < colours; ++k)
        for (int d = 0; d < 3; ++d) image.setPixel((k * 3 + d) % 97, (k * 3 + d) / 97 + 1, qRgb(k % 251, (k * 7) % 256, 40));
    return image;
}

TEST(PaletteImage, ExactWithFewColoursAndQtsCubeWithMore)
{
    struct Case {
        int colours;  // besides white
        bool exact;
    } cases[] = {{0, true}, {5, true}, {255, true}, {256, false}, {900, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        const QImage image = picture_of(c.colours);
        const QImage few = palette_image(image);
        ASSERT_EQ(few.format(), QImage::Format_Indexed8);
        EXPECT_LE(few.colorCount(), 256);
        const QImage qt = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        EXPECT_EQ(few.convertToFormat(QImage::Format_RGB32), qt.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(few.convertToFormat(QImage::Format_RGB32) == image, c.exact);
    }
}

}  // namespace
}  // namespace lumira
