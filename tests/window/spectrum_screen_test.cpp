// On an X server (run under xvfb-run): the spectrum window opened with its key, E_u1 stepped
// up once with the arrow key, and the spectrum on the screen follows.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "window/form/main_window.h"
#include "window/application.h"
#include "diagrams/spectrum.h"
#include "window/explore/spectrum_window.h"

namespace lumira {
namespace {

class NoBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon, const QString&, const QString&) override { ++count; }
    int count = 0;
};

QImage on_screen(QWidget& w)
{
    QTest::qWait(200);  // let the X server settle its last expose
    // The picture only: the row of "Anhören" lies below it.
    return w.screen()->grabWindow(w.winId(), 0, 0, spectrum_width, spectrum_height).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(SpectrumScreen, StepWithTheArrowKeyAndTheSpectrumFollows)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    NoBoxes boxes;
    FormServices services;
    services.boxes = &boxes;
    services.screen = ScreenInfo{};
    MainWindow form(services);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(&form, Qt::Key_F2);
    SpectrumWindow* spectrum = SpectrumWindow::of(form);
    ASSERT_NE(spectrum, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spectrum));
    const QImage before = on_screen(*spectrum);
    EXPECT_EQ(before, spectrum->picture());

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EntryField& u1 = form.entry(Field::u1);
    u1.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&u1, Qt::Key_Up);
    EXPECT_EQ(form.state().model.u1, Real(5.1L));
    EXPECT_EQ(u1.text(), " 5.1000E+000");

    const QImage after = on_screen(*spectrum);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, render_spectrum(form.state()));
    EXPECT_EQ(boxes.count, 0);
}

}  // namespace
}  // namespace lumira

int main(int argc, char* argv[])
{
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
