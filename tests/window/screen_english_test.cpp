// On an X server (run under xvfb-run): the window and the spectrum window in English, grabbed
// from the screen, against the offscreen renders of the same state and the expected texts.
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "private_settings.h"
#include "window/application.h"
#include "window/commands/language_commands.h"
#include "diagrams/spectrum.h"
#include "window/explore/spectrum_window.h"
#include "window/export/render_window.h"
#include "window/form/main_window.h"

namespace lumira {
namespace {

class NoBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon, const QString&, const QString&) override { ++count; }
    int count = 0;
};

QImage on_screen(QWidget& w)
{
    QTest::qWait(300);  // let the X server settle its last expose
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(EnglishScreen, WindowAndSpectrumShowTheEnglishTextsAsRendered)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    use_language("en");
    NoBoxes boxes;
    FormServices services;
    services.boxes = &boxes;
    services.screen = ScreenInfo{};
    MainWindow form(services);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The texts a user reads first, typed here a second time.
    EXPECT_EQ(form.windowTitle(),
              "    PROGRAM    TARNOVEK_LUMIRA     Electrical engineering tutor    Version 06.01    As of 06.09.15");
    EXPECT_EQ(form.findChild<QPushButton*>("Bende")->text(), "Quit   program");
    EXPECT_EQ(form.findChild<QPushButton*>("B_invertieren")->text(), "Invert  picture");
    EXPECT_EQ(form.findChild<QPushButton*>("B_linien")->text(), "Pointwise construction");
    EXPECT_NE(form.picture_canvas().find_text("Static characteristic i ( u )"), nullptr);
    EXPECT_NE(form.picture_canvas().find_text("Voltage  u ( t )     [ U eff = 4.0620E+000 V ]"), nullptr);

    // Every pixel no control covers, as the renderer draws the English picture.
    const QImage real = on_screen(form);
    const QImage rendered = render_window({}, false).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(real.size(), rendered.size());
    QRegion canvas(0, 0, real.width(), real.height());
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) canvas -= w->geometry();
    int differing = 0;
    for (const QRect& r : canvas)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (real.pixel(x, y) != rendered.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F2);
    SpectrumWindow* spectrum = SpectrumWindow::of(form);
    ASSERT_NE(spectrum, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spectrum));
    EXPECT_EQ(spectrum->windowTitle(), "Spectrum and harmonics of i ( t )");
    EXPECT_EQ(on_screen(*spectrum).copy(0, 0, spectrum_width, spectrum_height), render_spectrum(form.state()));

    // Back to German at run time: the spectrum on the screen follows, as a German render.
    switch_language(form, "de");
    EXPECT_EQ(spectrum->windowTitle(), "Spektrum und Oberschwingungen von i ( t )");
    const QImage german_spectrum = render_spectrum(form.state());
    EXPECT_EQ(on_screen(*spectrum).copy(0, 0, spectrum_width, spectrum_height), german_spectrum);
    use_language("en");
    EXPECT_NE(render_spectrum(form.state()), german_spectrum);
    EXPECT_EQ(boxes.count, 0);
}

}  // namespace
}  // namespace lumira

int main(int argc, char* argv[])
{
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    const QTemporaryDir settings;  // the switch remembers its language there
    lumira::test::keep_settings_in(settings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
