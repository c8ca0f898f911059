// "lumira-cli sheets": exercise variants for a class, as CSV and as a Moodle XML quiz.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exercise/sheets.h"

namespace lumira::cli {

// The PDFs of "--out" (exercise sheets) and "--solutions", made by the Qt side (lumira-render).
struct SheetPdfMaker {
    std::function<std::string(const std::vector<exercise::Variant>&, const std::vector<exercise::Question>&,
                              const std::optional<std::string>& link_base)>
        sheets;
    std::function<std::string(const std::vector<exercise::Variant>&, const std::vector<exercise::Question>&)> solutions;
};

// Whether the arguments ask for a PDF (--out, --solutions): lumira-cli then hands the command
// to lumira-render, which can draw.
bool wants_pdf(const std::vector<std::string>& args);

// Exit codes: 0 written, 1 a file not written, 2 refused or bad usage (the message names the
// option), 3 a fraction's arithmetic fault. Nothing goes to `out`; messages go to `err`. Without
// a maker, a PDF asked for is refused.
int run_sheets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const SheetPdfMaker* pdf = nullptr);

}  // namespace lumira::cli
