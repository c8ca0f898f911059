// The model's work in one redraw: analysis, current-range scan, and one typed entry.
#include <benchmark/benchmark.h>

#include "model/entry_check.h"
#include "model/fourier.h"
#include "model/power_split.h"

namespace {

using namespace lumira;

void whole_analysis(benchmark::State& state)
{
    Params p;
    const int drive = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        Fourier f;
        fourier_analysis_values(p, drive, u_eff_of(p), f);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(whole_analysis)->Arg(0)->Arg(1);

// What the power split adds to an analysis: split alone, on a finished analysis.
void power_split_alone(benchmark::State& state)
{
    Params p;
    const int drive = static_cast<int>(state.range(0));
    Fourier f;
    fourier_analysis_values(p, drive, u_eff_of(p), f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        PowerSplit s = power_split(p, drive, f);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(power_split_alone)->Arg(0)->Arg(1);

// The current range of the characteristic diagram: i(u) at 641 voltages spread over the drive.
void characteristic_scan(benchmark::State& state)
{
    Params p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        const Real lo = u_min_of(p), hi = u_max_of(p);
        Real i_min = i_of_u(p, lo), i_max = i_min;
        for (int k = 0; k <= 640; ++k) {
            const Real i = i_of_u(p, Real(k / 640.0L) * (hi - lo) + lo);
            if (i < i_min) i_min = i;
            if (i > i_max) i_max = i;
        }
        benchmark::DoNotOptimize(i_min);
        benchmark::DoNotOptimize(i_max);
    }
}
BENCHMARK(characteristic_scan);

void entry_check_fraction(benchmark::State& state)
{
    for (auto _ : state) {
        EntryResult r = check_entry(Field::c2, "1/3");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(entry_check_fraction);

}  // namespace
