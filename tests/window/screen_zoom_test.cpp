// The real window at 200 % zoom on an X server (Xvfb), as "lumira --zoom 200" starts it,
// against the renderer's 2× PNG of the same state made by a second process of this program.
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
#include "window/view/zoom.h"

namespace lumira {
namespace {

class NoBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon, const QString&, const QString&) override { ++count; }
    int count = 0;
};

TEST(ScreenZoom, RealWindowAt200PercentEqualsTheRenderAtScale2)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    NoBoxes boxes;
    FormServices services;
    services.boxes = &boxes;
    services.screen = ScreenInfo{};
    services.zoom = zoom_argument({"lumira", "--zoom", "200"}) / 100.0;  // as the program starts
    MainWindow form(services);
    form.move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(500);
    const QImage real = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(real.size(), QSize(2020, 1426));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.png"));
    QProcess render;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    render.setProcessEnvironment(env);
    render.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--render"), path});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0);
    const QImage offscreen = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(offscreen.size(), real.size());

    QRegion canvas(0, 0, 2020, 1426);
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) canvas -= w->geometry();
    int compared = 0, differing = 0;
    for (const QRect& r : canvas)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                ++compared;
                if (real.pixel(x, y) != offscreen.pixel(x, y)) ++differing;
            }
    EXPECT_GT(compared, 2400000);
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
        const auto failed = lumira::render_window_to_file({}, false, 2.0, QString::fromLocal8Bit(argv[2]));
        return failed ? 1 : 0;
    }
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
