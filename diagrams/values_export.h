// The values of one parameter set taken out of the program: the analysis as tab-separated
// text (pastes into a spreadsheet as a table), the samples of one period as CSV, and the
// analysis as a JSON object. Shared by the window's commands and lumira-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "language/spreadsheet_csv.h"
#include "model/number_format.h"
#include "model/params.h"

namespace lumira {

// Samples of one period written by "Werte speichern" and "lumira-cli samples" by default.
inline constexpr int default_sample_count = 641;
inline constexpr int max_sample_count = 10'000'000;

// A second state written beside the first, with the differences: the reference kept to compare
// with ("Als Vergleich festhalten"). Without one every export is as it always was.
struct ComparedState {
    Params model;
    int drive_item = 0;
};

// The seven parameters and the drive, then the rows of the analysis panels as the window
// shows them, the columns separated by tabs, lines ended by "\n". With a reference a block
// follows: a heading, then for the parameters, the drive and every row of the panels (each
// harmonic on a line of its own, n in the second column) the current value, the reference's and
// the difference current − reference (empty where either is undefined), then the unit. A fault
// propagates.
std::string values_text(const Params& p, int drive_item, const std::optional<ComparedState>& reference = std::nullopt);

// The samples of one period: a header row with the parameters and the drive, a row of their
// values, then the column row "t/T,u/V,i/A" and n rows for t/T = k / (n − 1), k = 0 … n − 1
// (2 ≤ n). The voltage is the drive u(t) of the time diagrams, exact where the sine is (at the
// quarter periods u = Uo + U1·(0, 1, 0, −1) for sin), the current i_of_u of it. In the machine
// form (lumira-cli samples, "CSV exakt") every number is its shortest text that reads back bit
// for bit (format_shortest); in the spreadsheet form ("CSV-Tabelle") the header is in the chosen
// language and the numbers are as its spreadsheet reads them (language/spreadsheet_csv.h). A
// fault propagates. With a reference, its parameters and drive follow in both header rows
// ("ref_Uo/V" … "ref_drive"; the spreadsheet's headings in the language's words), and each sample
// row the reference's u and i at the same t/T and the difference i − i_ref.
std::string samples_csv(const Params& p, int drive_item, int n = default_sample_count, CsvForm form = CsvForm::machine,
                        const std::optional<ComparedState>& reference = std::nullopt);

// The analysis as one JSON object: coefficients, amplitudes, phases, RMS value, DC part,
// distortion factor (null when undefined), u_eff, powers, drive extremes; each number as
// `number_text` writes it: the shortest text that reads back for the window's and the page's
// exports, 21 significant digits for "lumira-cli analyse --json", whose texts scripts compare
// with the exercise sheets' CSV. `scenario`, when given, is the scenario file text of the
// state analysed; it becomes the last member "scenario", so that a stored result can be opened
// again. With a reference, two members stand before "scenario": "reference", an object of the
// reference's results under the same keys, and "difference", current − reference under the same
// keys (null where either is undefined). A fault propagates before anything is returned.
std::string analysis_json(const Params& p, int drive_item, std::string_view scenario = {},
                          std::string (*number_text)(Real) = format_shortest,
                          const std::optional<ComparedState>& reference = std::nullopt);

}  // namespace lumira
