// A step of E_u1 with the arrow key to the redrawn main picture and spectrum window, both
// painted; one mouse move over u(t) to the painted construction overlay; one move of a drag of
// a handle of the characteristic with the spectrum open. Offscreen platform.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include "window/form/main_window.h"
#include "window/application.h"
#include "window/explore/instant_overlay.h"
#include "window/explore/shape_editor.h"
#include "program/shaping.h"
#include "window/explore/spectrum_window.h"

namespace {

lumira::MainWindow* the_form = nullptr;

void key(QWidget* w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

void BM_StepToPictureAndSpectrum(benchmark::State& state)
{
    lumira::SpectrumWindow* spectrum = lumira::SpectrumWindow::open(*the_form);
    lumira::EntryField& u1 = the_form->entry(lumira::Field::u1);
    u1.setFocus(Qt::TabFocusReason);
    int i = 0;
    for (auto _ : state) {
        key(&u1, (i++ & 1) ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();  // the pending paints of both windows
    }
    benchmark::DoNotOptimize(spectrum->picture().constBits());
    spectrum->hide();
}
BENCHMARK(BM_StepToPictureAndSpectrum)->Unit(benchmark::kMillisecond);

// The same step without the spectrum window: the share of the main picture.
void BM_StepToPicture(benchmark::State& state)
{
    lumira::EntryField& u1 = the_form->entry(lumira::Field::u1);
    u1.setFocus(Qt::TabFocusReason);
    int i = 0;
    for (auto _ : state) {
        key(&u1, (i++ & 1) ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(the_form->picture().constBits());
}
BENCHMARK(BM_StepToPicture)->Unit(benchmark::kMillisecond);

void BM_OverlayMove(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const QPointF at(100, 375 + (i++ % 320));
        QMouseEvent move(QEvent::MouseMove, at, the_form->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(the_form, &move);
        QCoreApplication::processEvents();  // the paint of the overlay
    }
    benchmark::DoNotOptimize(the_form->overlay().visible());
}
BENCHMARK(BM_OverlayMove)->Unit(benchmark::kMillisecond);

// "Kennlinie formen": one mouse move of a drag on the top handle to the painted main picture
// and spectrum window (the drag held down throughout, up and down by up to 40 pixels).
void BM_ShapeDragMoveWithSpectrum(benchmark::State& state)
{
    lumira::SpectrumWindow* spectrum = lumira::SpectrumWindow::open(*the_form);
    the_form->shaper().toggle();
    const lumira::ShapePixel c = *lumira::shape_handle_pixel(the_form->state(), 4);
    const auto send = [](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, the_form->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        QCoreApplication::sendEvent(the_form, &e);
    };
    const QPointF from(c.x + 0.5, c.y + 0.5);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        send(QEvent::MouseMove, from + QPointF(0, (i++ % 40) + 1), Qt::LeftButton);
        QCoreApplication::processEvents();  // the pending paints of both windows
    }
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(spectrum->picture().constBits());
    the_form->shaper().toggle();
    spectrum->hide();
}
BENCHMARK(BM_ShapeDragMoveWithSpectrum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumira::prepare_process();
    QApplication app(argc, argv);
    lumira::configure_application();
    lumira::FormServices services;
    services.screen = lumira::ScreenInfo{};
    lumira::MainWindow form(services);
    the_form = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
