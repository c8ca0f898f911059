// The result against a parameter: a view's 1 000 points computed and drawn on the raster
// canvas as the window draws them, and the rows of lumira-cli sweep's CSV (their exact texts).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "devices/raster/raster_canvas.h"
#include "diagrams/colours.h"
#include "diagrams/sweep.h"
#include "diagrams/sweep_picture.h"

namespace {

using namespace lumira;

CheckedSweepRange range_of(Field over, int points)
{
    ProgramState s;
    return std::get<CheckedSweepRange>(check_sweep_range(default_sweep_range(over, s.model, points)));
}

// The default view: the Klirrfaktor and A[1] … A[4] against Uo, 1 000 points, computed and drawn.
void view_computed_and_drawn(benchmark::State& state)
{
    ProgramState s;
    set_colours(s.flags, s.colours);
    const CheckedSweepRange range = range_of(Field::u0, 1000);
    QImage image(sweep_width, sweep_height, QImage::Format_RGB32);
    for (auto _ : state) {
        const Sweep sweep = compute_sweep(range, default_sweep_results(), s.model, s.drive_item);
        const SweepMark mark = sweep_mark(sweep, s.model, s.drive_item);
        RasterCanvas canvas(image);
        draw_sweep(canvas, s, sweep, mark);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(view_computed_and_drawn)->Unit(benchmark::kMillisecond);

// The computation alone, and the drawing alone.
void view_computed(benchmark::State& state)
{
    ProgramState s;
    const CheckedSweepRange range = range_of(Field::u0, 1000);
    for (auto _ : state) benchmark::DoNotOptimize(compute_sweep(range, default_sweep_results(), s.model, s.drive_item));
}
BENCHMARK(view_computed)->Unit(benchmark::kMillisecond);

// 1 000 rows of the CSV (machine form, the default results): a millionth of the goal's million
// rows is this time in milliseconds, per thread.
void csv_rows(benchmark::State& state)
{
    ProgramState s;
    const CheckedSweepRange range = range_of(Field::u0, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(sweep_csv_rows(range, default_sweep_results(), s.model, s.drive_item, CsvForm::machine, 0, 1000));
}
BENCHMARK(csv_rows)->Unit(benchmark::kMillisecond);

// The points' parameter texts alone, and each through the entry check.
void parameter_texts(benchmark::State& state)
{
    const CheckedSweepRange range = range_of(Field::u0, 1000);
    const SweepSteps steps(range);
    for (auto _ : state)
        for (long long k = 0; k < 1000; ++k) benchmark::DoNotOptimize(check_entry(Field::u0, steps.text(k)));
}
BENCHMARK(parameter_texts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
