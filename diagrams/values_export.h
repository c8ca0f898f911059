// The values of one parameter set taken out of the program: the analysis as tab-separated
// text (pastes into a spreadsheet as a table), the samples of one period as CSV, and the
// analysis as a JSON object. Shared by the window's commands and lumira-cli.
#pragma once

#include <string>
#include <string_view>

#include "language/spreadsheet_csv.h"
#include "model/number_format.h"
#include "model/params.h"

namespace lumira {

// Samples of one period written by "Werte speichern" and "lumira-cli samples" by default.
inline constexpr int default_sample_count = 641;
inline constexpr int max_sample_count = 10'000'000;

// The seven parameters and the drive, then the rows of the analysis panels as the window
// shows them, the columns separated by tabs, lines ended by "\n". A fault propagates.
std::string values_text(const Params& p, int drive_item);

// The samples of one period: a header row with the parameters and the drive, a row of their
// values, then the column row "t/T,u/V,i/A" and n rows for t/T = k / (n − 1), k = 0 … n − 1
// (2 ≤ n). The voltage is the drive u(t) of the time diagrams, exact where the sine is (at the
// quarter periods u = Uo + U1·(0, 1, 0, −1) for sin), the current i_of_u of it. In the machine
// form (lumira-cli samples, "CSV exakt") every number is its shortest text that reads back bit
// for bit (format_shortest); in the spreadsheet form ("CSV-Tabelle") the header is in the chosen
// language and the numbers are as its spreadsheet reads them (language/spreadsheet_csv.h). A
// fault propagates.
std::string samples_csv(const Params& p, int drive_item, int n = default_sample_count, CsvForm form = CsvForm::machine);

// The analysis as one JSON object: coefficients, amplitudes, phases, RMS value, DC part,
// distortion factor (null when undefined), u_eff, powers, drive extremes; each number as
// `number_text` writes it: the shortest text that reads back for the window's and the page's
// exports, 21 significant digits for "lumira-cli analyse --json", whose texts scripts compare
// with the exercise sheets' CSV. `scenario`, when given, is the scenario file text of the
// state analysed; it becomes the last member "scenario", so that a stored result can be opened
// again. A fault propagates before anything is returned.
std::string analysis_json(const Params& p, int drive_item, std::string_view scenario = {},
                          std::string (*number_text)(Real) = format_shortest);

}  // namespace lumira
