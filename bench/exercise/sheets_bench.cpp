// 100 variants drawn and checked, with the CSV and the Moodle XML of all default questions:
// what lumira-cli sheets does before it writes (the whole command, PDFs included, is timed by
// scripts/bench.sh).
#include <benchmark/benchmark.h>

#include "exercise/sheets.h"

namespace {

using namespace lumira;
using namespace lumira::exercise;

void BM_HundredVariantsCsvAndMoodle(benchmark::State& state)
{
    Settings s = settings_around(Params{}, 0, 20.0L);
    s.drive = DriveChoice::mixed;
    s.count = 100;
    const std::vector<Question> questions = default_questions();
    for (auto _ : state) {
        const auto run = std::get<std::vector<Variant>>(draw_variants(s, 2024));
        std::string csv = sheets_csv(run, questions, CsvForm::spreadsheet);
        std::string xml = sheets_moodle_xml(run, questions, MoodleOptions{});
        benchmark::DoNotOptimize(csv);
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_HundredVariantsCsvAndMoodle)->Unit(benchmark::kMillisecond);

}  // namespace
