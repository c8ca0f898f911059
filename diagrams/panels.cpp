#include "panels.h"

#include <string>

#include "model/fourier.h"
#include "model/number_format.h"
#include "model/printed_values.h"
#include "language/texts.h"
#include "hidden_canvas.h"
#include "strokes.h"

namespace lumira {

namespace {

// A rule of the panels: solid (as the time diagrams leave the pen), col_fore, width 1.
void rule(Canvas& canvas, const Colours& c, int x1, int y1, int x2, int y2)
{
    canvas.set_pen_colour(c.col_fore);
    canvas.set_pen_width(1);
    stroke(canvas, x1, y1, x2, y2);
}

// A table cell: col_table for an exact zero (−0 included), col_curr otherwise.
void cell(Canvas& canvas, const Colours& c, int x, int y, Real value, const std::string& text)
{
    canvas.set_font_colour(value == 0 ? c.col_table : c.col_curr);
    canvas.TextOut(x, y, text);
}

}  // namespace

std::string panel_value_text(PanelValue which, const Fourier& f)
{
    switch (which) {
    case PanelValue::rms: return printed_text(f, AnalysisValue::i_eff) + std::string(texts::unit_ampere);
    case PanelValue::dc: return printed_text(f, AnalysisValue::dc) + std::string(texts::unit_ampere);
    case PanelValue::distortion:
        if (!f.dist_factor) return std::string(texts::distortion_undefined);
        return right_aligned(printed_text(f, AnalysisValue::distortion_percent), 5) + std::string(texts::percent);
    case PanelValue::apparent:
        return std::string(texts::apparent_prefix) + printed_text(f, AnalysisValue::s_app) + std::string(texts::apparent_unit);
    case PanelValue::active:
        return std::string(texts::active_prefix) + printed_text(f, AnalysisValue::p_act) + std::string(texts::active_unit);
    case PanelValue::reactive:
        return std::string(texts::reactive_prefix) + printed_text(f, AnalysisValue::q_react) + std::string(texts::reactive_unit);
    }
    return {};
}

namespace {

// The panels of an analysis computed into state.fourier; the powers are computed here.
void write_panels(Canvas& canvas, ProgramState& state)
{
    Fourier& f = state.fourier;
    const Colours& c = state.colours;

    // Coefficient table.
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(730, 100, texts::fourier_heading);
    canvas.TextOut(733, 118, texts::fourier_table_header);
    rule(canvas, c, 730, 133, 900, 133);
    for (int n = 0; n <= 4; ++n) canvas.TextOut(730, 140 + 14 * n, format_row(n));
    for (int n = 0; n <= 4; ++n) cell(canvas, c, 750, 140 + 14 * n, f.a_n[n], printed_text(f, AnalysisValue::a, n));
    for (int n = 1; n <= 4; ++n) cell(canvas, c, 840, 140 + 14 * n, f.b_n[n], printed_text(f, AnalysisValue::b, n));

    // Amplitude and phase table.
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(733, 238, texts::amplitude_table_header);
    rule(canvas, c, 730, 255, 880, 255);
    for (int n = 0; n <= 4; ++n) canvas.TextOut(730, 260 + 14 * n, format_row(n));
    for (int n = 0; n <= 4; ++n) cell(canvas, c, 750, 260 + 14 * n, f.amp_n[n], printed_text(f, AnalysisValue::amp, n));
    for (int n = 1; n <= 4; ++n) cell(canvas, c, 840, 260 + 14 * n, f.phi_n[n], right_aligned(printed_text(f, AnalysisValue::phi, n), 6));

    // Characteristic values.
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(730, 8, texts::values_heading);
    rule(canvas, c, 726, 23, 840, 23);
    canvas.TextOut(730, 33, texts::rms_label);
    canvas.TextOut(820, 33, panel_value_text(PanelValue::rms, f));
    canvas.TextOut(730, 48, texts::dc_label);
    canvas.TextOut(820, 48, panel_value_text(PanelValue::dc, f));
    canvas.TextOut(730, 63, texts::distortion_label);
    canvas.TextOut(820, 63, panel_value_text(PanelValue::distortion, f));

    // Powers, each computed just before its row; the fourth rule keeps the pen of the third.
    canvas.set_font_colour(c.col_fore);
    canvas.TextOut(730, 405, texts::power_heading);
    stroke(canvas, 728, 420, 920, 420);
    f.s_app = apparent_power(state.u_eff, f);
    canvas.TextOut(730, 435, texts::apparent_label);
    canvas.TextOut(850, 435, panel_value_text(PanelValue::apparent, f));
    f.p_act = active_power(state.model, state.drive_item, f);
    canvas.TextOut(730, 460, texts::active_label);
    canvas.TextOut(850, 460, panel_value_text(PanelValue::active, f));
    f.q_react = reactive_power(state.model, f);
    canvas.TextOut(730, 485, texts::reactive_label);
    canvas.TextOut(850, 485, panel_value_text(PanelValue::reactive, f));
}

}  // namespace

void fourier_analysis(Canvas& canvas, ProgramState& state)
{
    fourier_series(state.model, state.drive_item, state.fourier);
    // The teaching mode leaves the panels to the student: computed and stored (powers too,
    // with the same faults), drawn where nobody sees them.
    if (state.teaching.hides()) {
        HiddenCanvas hidden(canvas);
        write_panels(hidden, state);
        hidden.hand_back();
    } else {
        write_panels(canvas, state);
    }
}

}  // namespace lumira
