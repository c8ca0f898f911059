// A step of E_u1 with the arrow key to the redrawn main picture and spectrum window, both
// painted; and one mouse move over u(t) to the painted construction overlay. Offscreen platform.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include "window/form/main_window.h"
#include "window/application.h"
#include "window/explore/instant_overlay.h"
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
