// The windows on a screen with device pixel ratio 2 (QT_SCALE_FACTOR=2, set before the
// application starts, unless the test's environment sets another): laid out in logical pixels,
// the pictures drawn at the screen's pixels.
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "program/program.h"
#include "form_fixture.h"
#include "window/application.h"
#include "devices/painter/painter_canvas.h"
#include "window/explore/spectrum_window.h"

namespace lumira::test {
namespace {

class HiDpiTest : public FormTest {};

TEST_F(HiDpiTest, PictureIsDrawnAtTheDevicePixelsAndLayoutStaysLogical)
{
    if (qApp->devicePixelRatio() != 2.0) GTEST_SKIP() << "checked at ratio 2";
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

// The spectrum window as the main window: its picture drawn at the device's pixels by the
// painter canvas (the zoom times the ratio), not its 1× picture enlarged, at every ratio.
TEST_F(HiDpiTest, SpectrumIsDrawnAtTheDevicePixels)
{
    const double ratio = qApp->devicePixelRatio();
    make();
    SpectrumWindow* spectrum = SpectrumWindow::open(*form);
    ASSERT_TRUE(spectrum);
    const SpectrumSize size = spectrum->picture_size();
    const QSize device(qRound(size.width * ratio), qRound(size.height * ratio));
    EXPECT_EQ(spectrum->picture().devicePixelRatio(), ratio);
    ASSERT_EQ(spectrum->picture().size(), device);

    const QImage sharp = render_spectrum(form->state(), nullptr, {}, size, ratio);
    const QImage shown = spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(shown.width(), device.width());
    ASSERT_GE(shown.height(), device.height());
    int differing = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) differing += shown.pixel(x, y) != sharp.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // And that is not what an enlarged 1× picture gives.
    const QImage enlarged = render_spectrum(form->state(), nullptr, {}, size, 1.0).scaled(device);
    EXPECT_NE(sharp, enlarged);
    spectrum->close();
}

}  // namespace
}  // namespace lumira::test

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
