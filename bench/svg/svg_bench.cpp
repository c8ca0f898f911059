// draw_picture and draw_spectrum for the defaults on the SVG canvas, the document included,
// with the canvas's own text widths.
#include <benchmark/benchmark.h>

#include "program/program.h"
#include "diagrams/spectrum.h"
#include "diagrams/svg_canvas.h"

namespace {

using namespace lumira;

void picture_svg(benchmark::State& st)
{
    for (auto _ : st) {
        SvgCanvas canvas;
        ProgramState state;
        draw_picture(canvas, state);
        const std::string doc = canvas.str();
        benchmark::DoNotOptimize(doc.data());
    }
}
BENCHMARK(picture_svg)->Unit(benchmark::kMicrosecond);

void spectrum_svg(benchmark::State& st)
{
    const ProgramState state;
    for (auto _ : st) {
        SvgCanvas canvas(spectrum_width, spectrum_height);
        draw_spectrum(canvas, state);
        const std::string doc = canvas.str();
        benchmark::DoNotOptimize(doc.data());
    }
}
BENCHMARK(spectrum_svg)->Unit(benchmark::kMicrosecond);

}  // namespace
