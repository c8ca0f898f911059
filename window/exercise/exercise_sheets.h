// The exercise sheets and their solutions as PDF (A4 portrait, one page per variant), drawn
// through the painter canvas on a QPdfWriter: vector diagrams, texts as text, the QR code as
// squares. The paper scheme throughout. A progress told after each page may stop the making:
// then nothing is returned; the pages of a finished file are the same with or without one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exercise/sheet_files.h"

namespace lumira {

// Per variant: the title, its number and seed, the element and the drive with the values (in the
// language's notation, exercise::sheet_value_line), the characteristic and u(t) (no i(t), no
// analysis), the questions, and with `link_base` a QR code of the variant's link with the link
// under it.
std::optional<std::string> exercise_sheets_pdf(const std::vector<exercise::Variant>& variants,
                                const std::vector<exercise::Question>& questions,
                                const std::optional<std::string>& link_base,
                                const exercise::Progress& progress = {});

// The width a sheet's QR code has beside the diagrams, in page pixels, and the side of one of
// its modules: exercise::sheet_link_max_bytes is the longest link that fits.
int sheet_qr_code_room();
int sheet_qr_code_module();

// The sheet's picture of a variant (the characteristic and u(t) on paper, 1 px per window
// pixel) as PNG, for the questions of the Moodle quiz.
std::string sheet_picture_png(const exercise::Variant& v);

// Per variant: every asked value with the panels' digits in the language's notation and SI units,
// and the whole picture (its fields written as the window writes them).
std::optional<std::string> solution_sheets_pdf(const std::vector<exercise::Variant>& variants,
                                               const std::vector<exercise::Question>& questions,
                                               const exercise::Progress& progress = {});

}  // namespace lumira
