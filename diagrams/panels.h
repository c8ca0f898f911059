// The analysis: the closed-form series of the current and its panels in the right column
// (coefficient tables, characteristic values, powers).
#pragma once

#include <string>

#include "canvas.h"
#include "state.h"

namespace lumira {

// Computes the series into state.fourier, then writes the panels; each power is computed
// and stored just before the row that shows it. Table values that are exactly zero (of
// either sign) are drawn in col_table, the others in col_curr. Without AC content the
// distortion factor reads "nicht definiert". Leaves font col_fore, pen col_fore width 1.
void fourier_analysis(Canvas& canvas, ProgramState& state);

// The values of the characteristic values' and the powers' rows, as the panels write them
// from an analysis (with its unit; the power with its "S  =  " prefix): their rows of
// diagrams/result_table.h.
enum class PanelValue { rms, dc, distortion, apparent, active, reactive };
std::string panel_value_text(PanelValue which, const Fourier& f);

}  // namespace lumira
