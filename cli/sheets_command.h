// "lumira-cli sheets": exercise variants for a class, as CSV and as a Moodle XML quiz.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/sheet_files.h"

namespace lumira::cli {

// The PDFs of "--out" (exercise sheets) and "--solutions", made by the Qt side (lumira-render).
using SheetPdfMaker = exercise::PdfMakers;

// Whether the arguments ask for something drawn (the PDFs of --out and --solutions, the
// pictures of --moodle): lumira-cli then hands the command to lumira-render, which can draw.
bool wants_drawing(const std::vector<std::string>& args);

// The usage text with the sheets' defaults in its places: %1 the spread, %2 the digits, %3 and
// %4 the distortion band, %5 the tolerance.
std::string with_sheet_defaults(std::string_view usage);

// Exit codes: 0 written, 1 a file not written, 2 refused or bad usage (the message names the
// option), 3 a fraction's arithmetic fault. Nothing goes to `out`; messages go to `err`. Without
// a maker, a PDF asked for is refused.
int run_sheets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const SheetPdfMaker* pdf = nullptr);

}  // namespace lumira::cli
