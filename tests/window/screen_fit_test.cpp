// Windows stay on the screen, title bar included, on X servers of 1280 × 720, 1600 × 1000 and
// 2400 × 1600 with a window manager that draws frames (openbox): the start at a zoom that does
// not fit, the zoom steps, leaving full screen and the spectrum window. The test starts each
// server itself and runs its checks in a child process of this program on it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "devices/qt_text.h"
#include "language/texts.h"
#include "program/window_fit.h"
#include "window/application.h"
#include "window/explore/spectrum_window.h"
#include "window/form/main_window.h"
#include "window/view/zoom.h"

namespace lumira {
namespace {

struct Screen {
    int width, height;
    int start_at_200;  // the step "--zoom 200" starts at
    int start_at_100;  // the step a start without --zoom starts at
};
constexpr Screen screens[] = {{1280, 720, 90, 90}, {1600, 1000, 125, 100}, {2400, 1600, 200, 100}};

// ---------------------------------------------------------------- the checks, on one server

class NoBoxes final : public MessageBoxes {
public:
    void show(QWidget*, BoxIcon, const QString&, const QString&) override {}
};

// Confirmed at once, but made over its parent as a real box is, which makes the parent's
// native window (the small screen's note on 1280 × 720 does so before the window is shown).
class ParentedBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, BoxIcon, const QString&, const QString&) override
    {
        if (parent) (void)parent->winId();
    }
};

bool on_server() { return qEnvironmentVariableIsSet("LUMIRA_FIT_SCREEN"); }

// Counts the moves and resizes the window manager reports for a window.
class GeometryEvents final : public QObject {
public:
    explicit GeometryEvents(QWidget& w) { w.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) ++count;
        return false;
    }
};

// Lets the window manager frame, move or size the window and tell the program. X has no event
// for "the window manager is done": each move or resize is waited for until none follows
// within a moment.
void settle(QWidget& w, bool framed = true)
{
    const GeometryEvents events(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    if (framed) (void)QTest::qWaitFor([&w] { return w.frameGeometry().top() < w.geometry().top(); }, 5000);
    for (int seen = -1; seen != events.count;) {
        seen = events.count;
        (void)QTest::qWaitFor([&] { return events.count != seen; }, 300);
    }
    if (framed) {
        ASSERT_LT(w.frameGeometry().top(), w.geometry().top()) << "no title bar: is the window manager running?";
    }
}

// Within the available area, or, where the frame is larger, at the area's top or left edge.
void expect_on_screen(const QWidget& w, const char* when)
{
    const QRect f = w.frameGeometry(), a = w.screen()->availableGeometry();
    SCOPED_TRACE(testing::Message() << when << ": frame " << f.x() << "," << f.y() << " " << f.width() << "x"
                                    << f.height() << " on " << a.width() << "x" << a.height());
    if (f.width() <= a.width()) {
        EXPECT_GE(f.left(), a.left());
        EXPECT_LE(f.right(), a.right());
    } else {
        EXPECT_EQ(f.left(), a.left());
    }
    if (f.height() <= a.height()) {
        EXPECT_GE(f.top(), a.top());
        EXPECT_LE(f.bottom(), a.bottom());
    } else {
        EXPECT_EQ(f.top(), a.top());
    }
}

class OnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        if (!on_server()) GTEST_SKIP() << "run by ScreenFit on its own servers";
        const QStringList size = qEnvironmentVariable("LUMIRA_FIT_SCREEN").split('x');
        for (const Screen& s : screens)
            if (s.width == size.value(0).toInt() && s.height == size.value(1).toInt()) screen = s;
        FormServices services;
        services.boxes = &boxes;  // the notes of a small screen are shown before the window
        services.zoom = start_zoom(200) / 100.0;
        form = std::make_unique<MainWindow>(services);
        settle(*form);
    }

    Screen screen{};
    NoBoxes boxes;
    ParentedBoxes parented;
    std::unique_ptr<MainWindow> form;
};

TEST_F(OnScreen, StartAndZoomStepsKeepTheFrameOnTheScreen)
{
    EXPECT_EQ(zoom_percent(*form), screen.start_at_200);
    expect_on_screen(*form, "start");
    // Up until a step does not fit: each step taken stays on the screen, the refused one leaves
    // the picture and says so in the title.
    for (int taken = 0; zoom_percent(*form) < 300; ++taken) {
        const int before = zoom_percent(*form);
        const QSize picture = form->picture_canvas().image().size();
        zoom_in(*form);
        settle(*form);
        if (zoom_percent(*form) == before) {
            EXPECT_EQ(form->picture_canvas().image().size(), picture);
            EXPECT_EQ(form->windowTitle(), qs(texts::zoom_not_fitting_title).arg(qs(texts::caption)).arg(next_zoom_step(before, 1)));
            break;
        }
        expect_on_screen(*form, "zoomed in");
        ASSERT_LT(taken, 6);
    }
    EXPECT_NE(form->windowTitle(), qs(texts::caption)) << "every screen here is too small for 300 %";
    zoom_reset(*form);
    settle(*form);
    EXPECT_EQ(form->windowTitle(), qs(texts::caption));
    expect_on_screen(*form, "reset");
}

// A start as a teacher starts it, without --zoom: 100 % where the whole frame fits, else the
// largest step that does, which the title names until the next step.
TEST_F(OnScreen, PlainStartFitsTheWholeFrameAndTheTitleSaysWhenItIsReduced)
{
    form.reset();
    FormServices services;
    services.boxes = &parented;
    services.zoom = start_zoom(100) / 100.0;
    services.zoom_asked = 100;
    form = std::make_unique<MainWindow>(services);
    settle(*form);
    EXPECT_EQ(zoom_percent(*form), screen.start_at_100);
    const QRect f = form->frameGeometry(), a = form->screen()->availableGeometry();
    EXPECT_TRUE(a.contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
    const QString reduced = qs(texts::zoom_reduced_title).arg(qs(texts::caption)).arg(screen.start_at_100).arg(100);
    EXPECT_EQ(form->windowTitle(), screen.start_at_100 < 100 ? reduced : qs(texts::caption));
    zoom_out(*form);
    settle(*form);
    EXPECT_EQ(form->windowTitle(), qs(texts::caption));
}

TEST_F(OnScreen, LeavingFullScreenRestoresPlaceSizeAndZoom)
{
    const QRect frame = form->frameGeometry(), client = form->geometry();
    const int zoom = zoom_percent(*form);
    for (int round = 0; round < 2; ++round) {
        toggle_full_screen(*form);
        settle(*form, false);
        toggle_full_screen(*form);
        settle(*form);
        EXPECT_EQ(zoom_percent(*form), zoom);
        EXPECT_EQ(form->frameGeometry().topLeft(), frame.topLeft()) << "round " << round;
        EXPECT_EQ(form->geometry(), client) << "round " << round;
        expect_on_screen(*form, "after full screen");
    }
}

TEST_F(OnScreen, SpectrumWindowOpensOnTheScreen)
{
    SpectrumWindow* spectrum = SpectrumWindow::open(*form);
    settle(*spectrum);
    expect_on_screen(*spectrum, "spectrum");
}

// The spectrum window's zoom by the same rule: each step taken stays on the screen, the first
// that does not fit is not taken, leaves size and picture and says so in the title.
TEST_F(OnScreen, SpectrumZoomStepsThatDoNotFitAreNotTaken)
{
    SpectrumWindow* spectrum = SpectrumWindow::open(*form);
    settle(*spectrum);
    for (int taken = 0; spectrum->zoom_percent() < 300; ++taken) {
        const int before = spectrum->zoom_percent();
        const QSize size = spectrum->size();
        const QImage picture = spectrum->picture();
        spectrum->zoom_in();
        settle(*spectrum);
        if (spectrum->zoom_percent() == before) {
            EXPECT_EQ(spectrum->size(), size);
            EXPECT_EQ(spectrum->picture(), picture);
            EXPECT_EQ(spectrum->windowTitle(),
                      qs(texts::zoom_not_fitting_title).arg(qs(texts::spectrum_title)).arg(next_zoom_step(before, 1)));
            break;
        }
        expect_on_screen(*spectrum, "spectrum zoomed in");
        ASSERT_LT(taken, 6);
    }
    EXPECT_NE(spectrum->windowTitle(), qs(texts::spectrum_title)) << "every screen here is too small for 300 %";
    spectrum->zoom_reset();
    settle(*spectrum);
    EXPECT_EQ(spectrum->windowTitle(), qs(texts::spectrum_title));
    EXPECT_EQ(spectrum->zoom_percent(), 100);
}

// ---------------------------------------------------------------- the servers

QString free_display_of(QProcess& server)
{
    if (!server.waitForReadyRead(10000)) return {};
    return QStringLiteral(":") + QString::fromLatin1(server.readAllStandardOutput()).trimmed();
}

TEST(ScreenFit, EveryScreenKeepsEveryWindowOnIt)
{
    if (on_server()) GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "needs Xvfb and openbox (scripts/setup.sh installs both)";
    for (const Screen& s : screens) {
        const QString size = QStringLiteral("%1x%2").arg(s.width).arg(s.height);
        SCOPED_TRACE(size.toStdString());
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            size + QStringLiteral("x24"), QStringLiteral("-dpi"), QStringLiteral("96")});
        const QString display = free_display_of(server);
        ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
        QTemporaryDir home;  // no remembered language or window manager settings of the user
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Openbox runs its start-up command once it manages the screen.
        QProcess wm;
        wm.setProcessEnvironment(env);
        wm.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("echo managing")});
        ASSERT_TRUE(wm.waitForStarted());
        QByteArray said;
        while (!said.contains("managing") && wm.waitForReadyRead(10000)) said += wm.readAllStandardOutput();
        ASSERT_TRUE(said.contains("managing")) << "openbox did not start: " << said.toStdString();

        QProcess checks;
        env.insert(QStringLiteral("LUMIRA_FIT_SCREEN"), size);
        checks.setProcessEnvironment(env);
        checks.setProcessChannelMode(QProcess::MergedChannels);
        checks.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OnScreen.*")});
        ASSERT_TRUE(checks.waitForFinished(180000));
        EXPECT_EQ(checks.exitCode(), 0) << checks.readAll().toStdString();

        // The program itself says on standard error that --zoom 300 does not fit.
        const QString program = qEnvironmentVariable("LUMIRA_PROGRAM");
        if (!program.isEmpty()) {
            QProcess lumira;
            env.remove(QStringLiteral("LUMIRA_FIT_SCREEN"));
            lumira.setProcessEnvironment(env);
            lumira.start(program, {QStringLiteral("--zoom"), QStringLiteral("300")});
            // It keeps running: what it says until the note comes is enough. A slow start (a
            // sanitizer build on a busy machine) gets its time.
            const QString note = qs(texts::window_zoom_reduced).arg(300).arg(s.start_at_200);
            lumira.setReadChannel(QProcess::StandardError);
            QString said;
            QElapsedTimer waited;
            waited.start();
            while (!said.contains(note) && waited.elapsed() < 60000 && lumira.state() != QProcess::NotRunning) {
                lumira.waitForReadyRead(1000);
                said += QString::fromLocal8Bit(lumira.readAllStandardError());
            }
            said += QString::fromLocal8Bit(lumira.readAllStandardError());
            EXPECT_TRUE(said.contains(note)) << said.toStdString();
            lumira.kill();
            lumira.waitForFinished();
        }
        wm.kill();
        wm.waitForFinished();
        server.kill();
        server.waitForFinished();
    }
}

}  // namespace
}  // namespace lumira

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (!lumira::on_server()) {
        QCoreApplication app(argc, argv);  // no display here: the servers are the children's
        return RUN_ALL_TESTS();
    }
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    return RUN_ALL_TESTS();
}
