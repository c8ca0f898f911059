// The window on a screen with device pixel ratio 2 (QT_SCALE_FACTOR=2, set before the
// application starts): laid out in logical pixels, the picture drawn at the screen's pixels.
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "program/program.h"
#include "form_fixture.h"
#include "window/application.h"
#include "devices/painter/painter_canvas.h"

namespace lumira::test {
namespace {

class HiDpiTest : public FormTest {};

TEST_F(HiDpiTest, PictureIsDrawnAtTheDevicePixelsAndLayoutStaysLogical)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    EXPECT_TRUE(is_96_dpi());  // the logical resolution the window is laid out in
    make();
    EXPECT_EQ(form->size(), QSize(1010, 713));
    EXPECT_EQ(child<QWidget>("Bende")->geometry(), QRect(846, 681, 160, 25));
    EXPECT_EQ(form->picture().size(), QSize(2020, 1426));
    EXPECT_EQ(form->picture().devicePixelRatio(), 2.0);

    // What the window shows is the picture drawn at the device's pixels by the painter canvas
    // (logical scale 1 on an image of ratio 2), not the 1× picture enlarged.
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(2020, 1426));
    QImage sharp(2020, 1426, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2.0);
    {
        ProgramState s;
        PainterCanvas c(sharp, 1.0);
        draw_picture(c, s);
    }
    const QImage blurred = picture_of(ProgramState{}).scaled(2020, 1426);
    QRegion canvas(0, 0, 1010, 713);
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) canvas -= w->geometry();
    int compared = 0, differing = 0, mixed_blocks = 0, blurred_mixed = 0;
    for (const QRect& r : canvas)
        for (int y = 2 * r.top(); y <= 2 * r.bottom() + 1; ++y)
            for (int x = 2 * r.left(); x <= 2 * r.right() + 1; ++x) {
                ++compared;
                if (shown.pixel(x, y) != sharp.pixel(x, y)) ++differing;
                // A 2 × 2 block of one logical pixel: all alike when the 1× picture was enlarged.
                if (x % 2 == 0 && y % 2 == 0 && x + 1 < 2020 && y + 1 < 1426) {
                    auto mixed = [&](const QImage& i) {
                        const QRgb p = i.pixel(x, y);
                        return i.pixel(x + 1, y) != p || i.pixel(x, y + 1) != p || i.pixel(x + 1, y + 1) != p;
                    };
                    mixed_blocks += mixed(shown);
                    blurred_mixed += mixed(blurred);
                }
            }
    EXPECT_GT(compared, 2000000);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(blurred_mixed, 0);
    EXPECT_GT(mixed_blocks, 2000);  // glyph edges and slanted strokes drawn at the finer pixels
}

}  // namespace
}  // namespace lumira::test

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
