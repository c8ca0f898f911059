#include "panels.h"

#include <string>

#include "model/fourier.h"
#include "model/number_format.h"
#include "model/printed_values.h"
#include "language/texts.h"
#include "hidden_canvas.h"
#include "result_table.h"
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
    static constexpr ResultKey keys[] = {ResultKey::i_eff, ResultKey::dc, ResultKey::distortion,
                                         ResultKey::s_app, ResultKey::p_act, ResultKey::q_react};
    // These rows read the series alone.
    const Params source = f.source.value_or(Params{});
    return result_panel_text(result_row(keys[static_cast<int>(which)]), {source, f.source_drive, 0.0L, f});
}

namespace {

// The panels of an analysis computed into state.fourier; the powers are computed here.
void write_panels(Canvas& canvas, ProgramState& state)
{
    Fourier& f = state.fourier;
    const Colours& c = state.colours;

    const AnalysisResults r{state.model, state.drive_item, state.u_eff, f};
    // The tables' columns, in the table's order of their rows.
    const auto table = [&](ResultPlace place, int top) {
        int x = 750;
        for (const ResultRow& row : result_rows()) {
            if (row.place != place) continue;
            for (int n = row.first_harmonic; n <= 4; ++n)
                cell(canvas, c, x, top + 14 * n, *row.value(r, n), result_number(row, r, n));
            x += 90;
        }
    };

    // Coefficient table.
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(730, 100, texts::fourier_heading);
    canvas.TextOut(733, 118, texts::fourier_table_header);
    rule(canvas, c, 730, 133, 900, 133);
    for (int n = 0; n <= 4; ++n) canvas.TextOut(730, 140 + 14 * n, format_row(n));
    table(ResultPlace::coefficients, 140);

    // Amplitude and phase table.
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(733, 238, texts::amplitude_table_header);
    rule(canvas, c, 730, 255, 880, 255);
    for (int n = 0; n <= 4; ++n) canvas.TextOut(730, 260 + 14 * n, format_row(n));
    table(ResultPlace::amplitudes, 260);

    // Characteristic values.
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(730, 8, texts::values_heading);
    rule(canvas, c, 726, 23, 840, 23);
    int y = 33;
    for (const ResultRow& row : result_rows()) {
        if (row.place != ResultPlace::values) continue;
        canvas.TextOut(730, y, row.label);
        canvas.TextOut(820, y, result_panel_text(row, r));
        y += 15;
    }

    // Powers, each computed just before its row; the fourth rule keeps the pen of the third.
    canvas.set_font_colour(c.col_fore);
    canvas.TextOut(730, 405, texts::power_heading);
    stroke(canvas, 728, 420, 920, 420);
    y = 435;
    for (const ResultRow& row : result_rows()) {
        if (row.place != ResultPlace::powers) continue;
        if (row.store) row.store(state.model, state.drive_item, state.u_eff, f);
        canvas.TextOut(730, y, row.label);
        canvas.TextOut(850, y, result_panel_text(row, r));
        y += 25;
    }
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
