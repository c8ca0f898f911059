// The real window on an X server, grabbed from the screen, against the offscreen render of
// the same state made by a second process of this program. Run under xvfb-run.
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <gtest/gtest.h>

#include "window/form/main_window.h"
#include "window/application.h"
#include "window/export/render_window.h"

namespace lumira {
namespace {

class NoBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon, const QString&, const QString&) override { ++count; }
    int count = 0;
};

TEST(Screen, RealWindowEqualsTheOffscreenRender)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    NoBoxes boxes;
    FormServices services;
    services.boxes = &boxes;
    services.screen = ScreenInfo{};
    MainWindow form(services);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);  // let the X server settle its last expose
    const QImage real = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(real.size(), QSize(1010, 713));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("offscreen.png"));
    QProcess render;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    render.setProcessEnvironment(env);
    render.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--render"), path});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0);
    const QImage offscreen = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(offscreen.size(), real.size());

    // The canvas area: every pixel no control covers.
    QRegion canvas(0, 0, 1010, 713);
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) canvas -= w->geometry();
    int compared = 0, differing = 0;
    for (const QRect& r : canvas)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                ++compared;
                if (real.pixel(x, y) != offscreen.pixel(x, y)) ++differing;
            }
    EXPECT_GT(compared, 600000);
    EXPECT_EQ(differing, 0);
    if (differing) real.save(dir.filePath("real.png")), dir.setAutoRemove(false);
    EXPECT_EQ(boxes.count, 0);
}

}  // namespace
}  // namespace lumira

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--render") == 0) {
        lumira::prepare_process();
        QApplication app(argc, argv);
        lumira::configure_application();
        return lumira::render_window({}, false).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
