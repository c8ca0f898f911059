// A scenario file read and written: the work behind Öffnen …, Speichern unter … and --scenario.
#include <benchmark/benchmark.h>

#include <string>

#include "scenario/scenario.h"

namespace {

using namespace lumira;

Scenario third()
{
    Scenario s;
    s.model.c2 = 1.0L / 3.0L;
    s.drive_item = 1;
    return s;
}

// The written file of a state: seven values through the entry check, drive and flags.
void read_file_text(benchmark::State& state)
{
    const std::string text = scenario_text(third());
    for (auto _ : state) {
        ScenarioRead r = parse_scenario(text);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(read_file_text);

void write_file_text(benchmark::State& state)
{
    const Scenario s = third();
    for (auto _ : state) {
        std::string text = scenario_text(s);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(write_file_text);

// The largest file the reader parses: 64 KB, mostly an unknown key's array of numbers.
void read_largest_accepted(benchmark::State& state)
{
    std::string text = R"({"format": "lumira-scenario", "version": 1, "pad": [0)";
    while (text.size() + 8 < scenario_size_limit) text += ", 1.5e-3";
    text += "]}";
    for (auto _ : state) {
        ScenarioRead r = parse_scenario(text);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(read_largest_accepted);

}  // namespace
