// A full picture on the raster canvas: the background, ~2000 line calls (dotted grid lines,
// solid axes, three 321-segment 3-px curves) and 60 texts, as a redraw issues them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>

#include "devices/raster/raster_canvas.h"

namespace {

using namespace lumira;

void picture(RasterCanvas& c)
{
    c.repaint_background(0x000000);
    c.set_brush_style(BrushStyle::bsClear);
    c.set_pen_width(1);
    // Dotted grids of the three squares: 20 + 20 lines each, drawn as single segments.
    c.set_pen_style(PenStyle::psDot);
    c.set_pen_colour(0x808080);
    for (int sq = 0; sq < 3; ++sq) {
        const int left = sq == 1 ? 365 : 15, top = sq == 2 ? 375 : 25;
        for (int k = 0; k <= 20; ++k) {
            c.MoveTo(left + 16 * k, top + 320);
            c.LineTo(left + 16 * k, top - 1);
            c.MoveTo(left, top + 16 * k);
            c.LineTo(left + 320, top + 16 * k);
        }
    }
    // Solid short strokes (axes, ticks, table rules): fill up to ~2000 line calls.
    c.set_pen_style(PenStyle::psSolid);
    c.set_pen_colour(0xFFFFFF);
    for (int i = 0; i < 700; ++i) {
        c.MoveTo(400 + i % 300, 450 + i % 200);
        c.LineTo(410 + i % 300, 450 + i % 200);
    }
    // Three curves, 321 segments each, 3 px wide (dotted style is forced solid).
    c.set_pen_style(PenStyle::psDot);
    c.set_pen_width(3);
    for (int curve = 0; curve < 3; ++curve) {
        c.set_pen_colour(0xFF00FF >> curve);
        c.MoveTo(15, 185);
        for (int m = 0; m <= 320; ++m)
            c.LineTo(15 + m + 350 * (curve == 1), 185 + static_cast<int>(std::lround(120 * std::sin(m / 51.0 + curve))));
    }
    c.set_pen_width(1);
    c.set_pen_style(PenStyle::psSolid);
    // 60 texts of panel length.
    c.set_font_colour(0xC0C0C0);
    for (int i = 0; i < 60; ++i) c.TextOut(700 + 10 * (i % 3), 20 + 11 * i, " A2 =  5.3629E-002   phi2 = -1.2346E+002");
}

void BM_full_picture(benchmark::State& state)
{
    QImage image = make_client_image();
    RasterCanvas canvas(image);
    for (auto _ : state) {
        picture(canvas);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_full_picture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Only the 1-px lines of the picture, to separate our own rasteriser from QPainter's work.
void BM_dotted_grid(benchmark::State& state)
{
    QImage image = make_client_image();
    RasterCanvas canvas(image);
    canvas.set_pen_style(PenStyle::psDot);
    canvas.set_brush_style(BrushStyle::bsClear);
    for (auto _ : state) {
        for (int k = 0; k <= 20; ++k) {
            canvas.MoveTo(15 + 16 * k, 345);
            canvas.LineTo(15 + 16 * k, 24);
            canvas.MoveTo(15, 25 + 16 * k);
            canvas.LineTo(685, 25 + 16 * k);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_dotted_grid)->Unit(benchmark::kMicrosecond);

// A line from far outside across the image: the clipping must make it as cheap as a short one.
void BM_far_line(benchmark::State& state)
{
    QImage image = make_client_image();
    RasterCanvas canvas(image);
    for (auto _ : state) {
        canvas.MoveTo(-1'000'000'000, -999'999'700);
        canvas.LineTo(1'000'000'000, 1'000'000'400);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_far_line)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
