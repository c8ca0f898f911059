// The model's work in one redraw: analysis, current-range scan, and one typed entry.
#include <benchmark/benchmark.h>

#include "model/entry_check.h"
#include "model/fourier.h"
#include "model/power_split.h"
#include "model/printed_values.h"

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

// The texts of the panels (coefficients, amplitudes, phases, values, powers): the near-tie check
// on each. Arg 0: the defaults, where every text takes the fast path; arg 1: a state whose P,
// a0 and a4 are exact ties, so that those three take the exact path.
void panel_texts(benchmark::State& state)
{
    const Params p = state.range(0) == 0 ? Params{} : Params{0.2L, -0.3L, 0.0005L, 0, -0.001L, 0.1L, 1};
    const int drive = state.range(0) == 0 ? 0 : 1;
    Fourier f;
    fourier_analysis_values(p, drive, u_eff_of(p), f);
    using V = AnalysisValue;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        std::size_t size = 0;
        for (int n = 0; n <= 4; ++n)
            for (V v : {V::a, V::b, V::amp, V::phi}) size += printed_text(f, v, n).size();
        for (V v : {V::i_eff, V::dc, V::distortion_percent, V::s_app, V::p_act, V::q_react}) size += printed_text(f, v).size();
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(panel_texts)->Arg(0)->Arg(1);

// One text decided on the exact path: P of a state where it is an exact tie.
void exact_path_one_text(benchmark::State& state)
{
    const Params p{0.2L, -0.3L, 0.0005L, 0, -0.001L, 0.1L, 1};
    Fourier f;
    fourier_analysis_values(p, 1, u_eff_of(p), f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        std::string t = printed_text(f, AnalysisValue::p_act);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(exact_path_one_text);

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
