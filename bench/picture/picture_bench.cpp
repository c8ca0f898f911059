// draw_picture for the defaults: the drawing procedures alone (recording canvas) and with the
// pixels (raster canvas over the client image), each picture drawn from a fresh state.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "diagrams/construction.h"
#include "program/program.h"
#include "diagrams/recording_canvas.h"
#include "devices/raster/raster_canvas.h"

namespace {

using namespace lumira;

void picture_recorded(benchmark::State& st)
{
    for (auto _ : st) {
        RecordingCanvas canvas;
        ProgramState state;
        draw_picture(canvas, state);
        benchmark::DoNotOptimize(canvas.ops().data());
    }
}
BENCHMARK(picture_recorded)->Unit(benchmark::kMicrosecond);

void picture_raster(benchmark::State& st)
{
    QImage image = make_client_image();
    RasterCanvas canvas(image);
    for (auto _ : st) {
        ProgramState state;
        draw_picture(canvas, state);
        canvas.finish();  // the painter's queued work reaches the image within the timing
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(picture_raster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void construction_raster(benchmark::State& st)
{
    QImage image = make_client_image();
    RasterCanvas canvas(image);
    ProgramState state;
    draw_picture(canvas, state);
    for (auto _ : st) {
        run_construction(canvas, state, [](int) {});
        canvas.finish();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(construction_raster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication app(qt_argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
