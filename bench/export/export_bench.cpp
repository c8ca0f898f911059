// Pictures beyond the window's own 1×: the full picture on the painter canvas at scale 2,
// SVG and PDF export of the window's picture, and one zoom step to the repainted window.
// Offscreen platform; goals in docs/PERFORMANCE.md.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "program/program.h"
#include "window/form/main_window.h"
#include "window/application.h"
#include "devices/painter/painter_canvas.h"
#include "window/export/picture_export.h"
#include "window/view/zoom.h"

namespace {

lumira::MainWindow* the_form = nullptr;
QTemporaryDir* the_dir = nullptr;

void BM_PicturePainterScale2(benchmark::State& state)
{
    QImage image(2020, 1426, QImage::Format_RGB32);
    for (auto _ : state) {
        lumira::ProgramState s;
        lumira::PainterCanvas canvas(image, 2.0);
        lumira::draw_picture(canvas, s);
        canvas.finish();
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PicturePainterScale2)->Unit(benchmark::kMillisecond);

void save(benchmark::State& state, const char* name)
{
    const QString path = the_dir->filePath(QLatin1String(name));
    for (auto _ : state)
        if (lumira::save_picture(*the_form, path)) state.SkipWithError("not written");
}
void BM_ExportSvg(benchmark::State& state) { save(state, "bild.svg"); }
void BM_ExportPdf(benchmark::State& state) { save(state, "bild.pdf"); }
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

// Each iteration is one step, alternately 100 → 125 % and back, with the window repainted.
void BM_ZoomStepToRepaintedWindow(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        lumira::set_zoom(*the_form, (i++ & 1) ? 1.0 : 1.25);
        the_form->repaint();
    }
    lumira::set_zoom(*the_form, 1.0);
}
BENCHMARK(BM_ZoomStepToRepaintedWindow)->Unit(benchmark::kMillisecond);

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
    QTemporaryDir dir;
    the_dir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
