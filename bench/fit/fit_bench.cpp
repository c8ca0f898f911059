// The characteristic from measured points: the fit of a long logger series and the reading of a
// large CSV, the two steps the window's dialog and lumira-cli fit take for a file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "fit/polynomial_fit.h"
#include "model/number_format.h"

namespace {

using namespace lumira;

// A smooth characteristic (the defaults) over −3 … 7 V with a little deterministic noise.
std::vector<MeasuredPoint> series(int n)
{
    const Params p;
    std::vector<MeasuredPoint> points;
    points.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        const Real u = Real(k) / Real(n - 1) * 10.0L - 3.0L;
        points.push_back({u, i_of_u(p, u) + Real(1e-6L * std::sin(0.7L * k))});
    }
    return points;
}

void fit_10000_points_degree_4(benchmark::State& state)
{
    const std::vector<MeasuredPoint> points = series(10'000);
    for (auto _ : state) {
        FitOutcome fit = fit_polynomial(points, 4);
        benchmark::DoNotOptimize(fit);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(fit_10000_points_degree_4)->Unit(benchmark::kMillisecond);

// About 1 MB of "," decimals and ";" columns with a unit header, as a German spreadsheet saves it.
std::string csv_text(std::size_t bytes)
{
    std::string text = "U [V];I [mA]\r\n";
    for (int k = 0; text.size() < bytes; ++k) {
        const Real u = Real(k % 20'000) / 2000.0L - 3.0L;
        std::string line = format_round_trip(u) + ";" + format_round_trip(i_of_u(Params{}, u) * 1000.0L) + "\r\n";
        for (char& c : line)
            if (c == '.') c = ',';
        text += line;
    }
    return text;
}

void read_1mb_csv(benchmark::State& state)
{
    const std::string text = csv_text(1'000'000);
    std::size_t points = 0;
    for (auto _ : state) {
        PointsRead read = parse_points(text);
        points = std::get<std::vector<MeasuredPoint>>(read).size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["points"] = double(points);
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(read_1mb_csv)->Unit(benchmark::kMillisecond);

}  // namespace
