#include "spectrum.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/number_format.h"
#include "model/pixel.h"
#include "model/power_split.h"
#include "language/texts.h"
#include "curve_points.h"
#include "result_table.h"
#include "sample_phases.h"
#include "strokes.h"
#include "time_diagrams.h"

namespace lumira {

namespace {

// Curves: one period over the plot's width (at the default two pixels per sample of the time
// diagrams).
constexpr int samples = period_samples;

std::string str(std::string_view s) { return std::string(s); }

bool mono(const DisplayFlags& flags) { return !flags.colour_mode; }

struct Curves {
    std::array<std::array<Real, samples + 1>, 5> harmonics;
    std::array<Real, samples + 1> sum;
    std::array<Real, samples + 1> current;
    Real lo = 0.0L, hi = 0.0L;  // range of every curve, and 0
    Real span = 1.0L;           // hi − lo, computed once for the 2247 points of the curves
};

Curves sample_curves(const ProgramState& state, const Fourier& f)
{
    Curves c;
    const SampleTrig& t = sample_trig(4);
    for (int l = 0; l <= samples; ++l) {
        Real sum = 0.0L;
        for (int n = 0; n <= 4; ++n) {
            // harmonic(f, n, sample_phase(l)), its sine and cosine from the table.
            c.harmonics[n][l] = n == 0 ? f.a_n[0] : f.a_n[n] * t.cos[n][l] + f.b_n[n] * t.sin[n][l];
            sum = n == 0 ? c.harmonics[0][l] : sum + c.harmonics[n][l];
        }
        c.sum[l] = sum;
        c.current[l] = i_of_u(state.model, sample_voltage(state.model, state.drive_item, l));
        for (Real v : {c.harmonics[0][l], c.harmonics[1][l], c.harmonics[2][l], c.harmonics[3][l],
                       c.harmonics[4][l], c.sum[l], c.current[l]}) {
            if (v < c.lo) c.lo = v;
            if (v > c.hi) c.hi = v;
        }
    }
    if (c.hi == c.lo) c.hi = c.lo + 1.0L;  // no current at all: any scale will do
    c.span = c.hi - c.lo;
    return c;
}

int plot_y(const SpectrumLayout& L, const Curves& c, Real v)
{
    return anchor_minus(L.plot_bottom, (v - c.lo) / c.span * Real(L.plot_bottom - L.plot_top));
}

// Sample l's column, rounded to the nearest pixel (exact at the default's two per sample).
int plot_x(const SpectrumLayout& L, int l) { return L.plot_left + (2 * l * L.plot_width + samples) / (2 * samples); }

// Curve k of the seven (the harmonics n = 0 … 4, their sum, i(t)): its rows from double where
// they came from there, else from the checked samples.
struct CurveSource {
    const Curves* checked;
    const SpectrumRows* rows;
    int row(const SpectrumLayout& L, int k, int l) const
    {
        if (rows) return rows->curves[k][l];
        const auto& values = k < 5 ? checked->harmonics[k] : k == 5 ? checked->sum : checked->current;
        return plot_y(L, *checked, values[l]);
    }
};

void curve(Canvas& canvas, const SpectrumLayout& L, const CurveSource& c, int k)
{
    canvas.MoveTo(L.plot_left, c.row(L, k, 0));
    for (int l = 1; l <= samples; ++l) canvas.LineTo(plot_x(L, l), c.row(L, k, l));
}

// The power block's rows, 14 pixels apart.
constexpr int power_pitch = 14;

// The level scale left of the bars in dB: a tick and its level at each multiple of a step of
// 20 · {1, 2, 5} · 10^k dB, the smallest whose ticks stand at least a text's height apart, from
// the floor to the top level; "dB" above it.
constexpr int db_axis_x = 38;

void draw_db_scale(Canvas& canvas, const SpectrumLayout& L, const Colours& c, Real top)
{
    const Real span = top - spectrum_db_floor;
    const Real room = Real(L.bar_height);
    const auto step_of = [](int k) {
        long long step = 20 * (k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 5);
        for (int i = 0; i < k / 3; ++i) step *= 10;
        return step;
    };
    long long step = step_of(0);
    for (int k = 1; Real(step) / span * room < 16.0L; ++k) step = step_of(k);
    canvas.set_pen_colour(c.col_fore);
    canvas.set_font_colour(c.col_fore);
    constexpr int tick_right = db_axis_x, tick_left = db_axis_x - 5;
    stroke(canvas, tick_right, L.bar_base, tick_right, L.bar_base - L.bar_height);
    const long long first = static_cast<long long>(spectrum_db_floor) / step * step;
    for (long long v = first; Real(v) <= top; v += step) {
        const int y = anchor_minus(L.bar_base, (Real(v) - spectrum_db_floor) / span * room);
        stroke(canvas, tick_left, y, tick_right, y);
        const std::string label = format_int(v);
        canvas.TextOut(std::max(0, tick_left - 2 - canvas.text_width(label)), y - 6, label);
    }
    canvas.TextOut(tick_left - 2 - canvas.text_width(texts::spectrum_db_unit), L.bar_base - L.bar_height - 22,
                   texts::spectrum_db_unit);
}

// The reference's bar of harmonic n, narrow beside the current one on its scale (the largest
// amplitude `peak`, or in dB the top level `db_top`): both share the current bar's place, so that
// the fourth stays clear of the power block.
constexpr int reference_bar_gap = 2, reference_bar_width = 12;

void draw_reference_bar(Canvas& canvas, const SpectrumLayout& L, const Colours& c, const Fourier& r, int n, Real peak,
                        std::optional<Real> db_top)
{
    int h = 0;
    if (db_top) {
        const std::optional<Real> level = spectrum_db(r)[std::size_t(n)];
        h = level ? to_pixel((*level - spectrum_db_floor) / (*db_top - spectrum_db_floor) * Real(L.bar_height)) : 0;
    } else if (peak != 0) {
        h = to_pixel(abs(r.amp_n[std::size_t(n)]) / peak * Real(L.bar_height));
    }
    if (h <= 0) return;
    const int x = L.bar_left + L.bar_pitch * n + L.bar_width - reference_bar_width;
    canvas.set_pen_colour(c.col_ref);
    canvas.set_brush_colour(c.col_ref);
    canvas.set_brush_style(BrushStyle::bsSolid);
    canvas.Rectangle(x, L.bar_base - h, x + reference_bar_width, L.bar_base + 1);
    canvas.set_brush_style(BrushStyle::bsClear);
}

// The reference's swatch and word after the bars' heading line.
void draw_reference_legend(Canvas& canvas, const Colours& c)
{
    canvas.set_pen_colour(c.col_ref);
    canvas.set_brush_colour(c.col_ref);
    canvas.set_brush_style(BrushStyle::bsSolid);
    canvas.Rectangle(312, 10, 326, 22);
    canvas.set_brush_style(BrushStyle::bsClear);
    canvas.set_font_colour(c.col_fore);
    canvas.TextOut(332, 8, texts::spectrum_reference_legend);
}

void draw_bars(Canvas& canvas, const SpectrumLayout& L, const ProgramState& state, const Fourier& f,
               const std::array<Colour, 5>& ink, bool db)
{
    const int bar_base = L.bar_base;
    const Colours& c = state.colours;
    const AnalysisResults r{state.model, state.drive_item, u_eff_of(state.model), f};
    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(15, 8, db ? texts::spectrum_db_heading : texts::spectrum_bars_heading);
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_width(1);
    canvas.set_pen_colour(c.col_fore);
    stroke(canvas, 12, 23, 300, 23);
    if (state.reference) draw_reference_legend(canvas, c);

    Real peak = 0.0L;
    for (const Real& a : f.amp_n) peak = abs(a) > peak ? abs(a) : peak;
    const std::array<std::optional<Real>, 5> level = spectrum_db(f);
    // In dB the floor is the baseline and 0 dB (the fundamental) the tallest bar; levels above the
    // fundamental are drawn as tall as it.
    Real top = 0.0L;
    for (const auto& l : level)
        if (l && *l > top) top = *l;
    // A reference's bars stand on the same scale.
    if (state.reference) {
        for (const Real& a : state.reference->fourier.amp_n) peak = abs(a) > peak ? abs(a) : peak;
        for (const auto& l : spectrum_db(state.reference->fourier))
            if (l && *l > top) top = *l;
    }
    for (int n = 0; n <= 4; ++n) {
        const int x = L.bar_left + L.bar_pitch * n;
        // One scale for all bars; a negative DC part stands as tall as its magnitude.
        int h = peak == 0 ? 0 : to_pixel(abs(f.amp_n[n]) / peak * Real(L.bar_height));
        if (db)
            h = level[n] ? to_pixel((*level[n] - spectrum_db_floor) / (top - spectrum_db_floor) * Real(L.bar_height))
                         : 0;
        if (h > 0) {
            canvas.set_pen_colour(c.col_fore);
            canvas.set_brush_colour(ink[n]);
            canvas.set_brush_style(BrushStyle::bsSolid);
            const int width = state.reference ? L.bar_width - reference_bar_width - reference_bar_gap : L.bar_width;
            canvas.Rectangle(x, bar_base - h, x + width, bar_base + 1);
            canvas.set_brush_style(BrushStyle::bsClear);
        }
        if (state.reference) draw_reference_bar(canvas, L, c, state.reference->fourier, n, peak, db ? std::optional<Real>(top) : std::nullopt);
        canvas.set_font_colour(c.col_fore);
        canvas.TextOut(x + 4, bar_base + 6, str(texts::spectrum_n) + format_int(n));
        if (db && !level[n]) {
            canvas.set_font_colour(c.col_table);
            canvas.TextOut(x + 14, bar_base + 22, texts::spectrum_no_phase);
        } else {
            canvas.set_font_colour(f.amp_n[n] == 0 ? c.col_table : c.col_curr);
            canvas.TextOut(x - 10, bar_base + 22, result_number(result_row(db ? ResultKey::level_db : ResultKey::amp), r, n));
        }
        if (n == 0) continue;
        // A harmonic that is not there has no phase; the number atan2 gives for it means nothing.
        if (f.amp_n[n] == 0) {
            canvas.set_font_colour(c.col_table);
            canvas.TextOut(x + 14, bar_base + 38, texts::spectrum_no_phase);
        } else {
            canvas.set_font_colour(c.col_curr);
            canvas.TextOut(x, bar_base + 38, result_number(result_row(ResultKey::phi), r, n));
        }
    }
    // With the level scale, the baseline starts at its axis, clear of the floor's level.
    const bool scale = db && std::any_of(level.begin(), level.end(), [](const auto& l) { return l.has_value(); });
    if (scale) draw_db_scale(canvas, L, c, top);
    canvas.set_pen_colour(c.col_fore);
    stroke(canvas, scale ? db_axis_x : 20, bar_base, L.labels_left, bar_base);
    canvas.set_font_colour(c.col_fore);
    canvas.TextOut(L.labels_left, bar_base + 22, db ? texts::spectrum_db_label : texts::spectrum_amplitude_label);
    canvas.TextOut(L.labels_left, bar_base + 38, texts::spectrum_phase_label);

    canvas.set_font_colour(c.col_curr);
    canvas.TextOut(15, L.distortion_y, spectrum_distortion_row(state, f));
}

// The power block's rows, from the top, as drawn.
void draw_power_split(Canvas& canvas, const SpectrumLayout& L, const ProgramState& state, const Fourier& f)
{
    const Colours& c = state.colours;
    canvas.set_font_colour(c.col_fore);
    canvas.TextOut(L.power_left, L.power_top, texts::power_split_heading);
    canvas.set_font_colour(c.col_curr);
    int y = L.power_top;
    for (const std::string& row : power_split_rows(state, f)) canvas.TextOut(L.power_left, y += power_pitch, row);
}

// One entry of the legend: its swatch at x (or further right, so that it stands at least
// legend_gap after the text before it, which a longer word of another language needs), then
// its text. Returns where its text ends.
constexpr int legend_gap = 15;

int legend_item(Canvas& canvas, int legend_y, int x, int after, Colour colour, int width, PenStyle style,
                std::string_view text, Colour font)
{
    x = std::max(x, after + legend_gap);
    canvas.set_pen_style(style);
    canvas.set_pen_width(width);
    canvas.set_pen_colour(colour);
    stroke(canvas, x, legend_y + 6, x + 20, legend_y + 6);
    canvas.set_font_colour(font);
    canvas.TextOut(x + 25, legend_y, text);
    return x + 25 + canvas.text_width(text);
}

void draw_curves(Canvas& canvas, const SpectrumLayout& L, const ProgramState& state, const Fourier& f,
                 const std::array<Colour, 5>& ink)
{
    const int plot_left = L.plot_left, plot_top = L.plot_top, plot_bottom = L.plot_bottom;
    const Colours& c = state.colours;
    const PenStyle harmonic_style = mono(state.flags) ? PenStyle::psDot : PenStyle::psSolid;
    canvas.set_font_colour(c.col_fore);
    canvas.TextOut(15, L.curves_heading_y, texts::spectrum_curves_heading);

    const std::optional<SpectrumRows> rows =
        curves_in_double ? spectrum_rows(state.model, state.drive_item, f, plot_bottom, plot_bottom - plot_top) : std::nullopt;
    const Curves checked = rows ? Curves{} : sample_curves(state, f);
    const CurveSource k{&checked, rows ? &*rows : nullptr};
    const int zero = rows ? rows->zero : plot_y(L, checked, 0.0L);
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_width(1);
    canvas.set_pen_colour(c.col_fore);
    stroke(canvas, plot_left, plot_top - 5, plot_left, plot_bottom + 5);
    stroke(canvas, plot_left - 5, zero, plot_left + L.plot_width + 5, zero);
    const char* ticks[] = {"0", "1/4", "1/2", "3/4", "1"};
    canvas.set_pen_style(PenStyle::psDot);
    canvas.set_pen_colour(c.col_grid);
    const auto tick = [&](int q) { return plot_left + L.plot_width * q / 4; };
    for (int q = 1; q <= 4; ++q) stroke(canvas, tick(q), plot_top, tick(q), plot_bottom + 1);
    for (int q = 0; q <= 4; ++q) canvas.TextOut(tick(q) - 6, plot_bottom + 8, ticks[q]);
    canvas.TextOut(plot_left + L.plot_width - 30, zero - 18, texts::spectrum_time_axis);

    // i(t) wide underneath, then the harmonics, then their sum thin on top.
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(c.col_curr);
    canvas.set_pen_width(3);
    curve(canvas, L, k, 6);
    canvas.set_pen_width(1);
    canvas.set_pen_style(harmonic_style);
    for (int n = 0; n <= 4; ++n) {
        canvas.set_pen_colour(ink[n]);
        curve(canvas, L, k, n);
    }
    canvas.set_pen_style(PenStyle::psSolid);
    canvas.set_pen_colour(c.col_fore);
    curve(canvas, L, k, 5);

    int end = legend_item(canvas, L.legend_y, 15, 0, ink[0], 1, harmonic_style, texts::spectrum_legend_dc, c.col_fore);
    for (int n = 1; n <= 4; ++n)
        end = legend_item(canvas, L.legend_y, 15 + 100 * n, end, ink[n], 1, harmonic_style,
                          str(texts::spectrum_n) + format_int(n), c.col_fore);
    end = legend_item(canvas, L.legend_y, 515, end, c.col_fore, 1, PenStyle::psSolid, texts::spectrum_legend_sum, c.col_fore);
    legend_item(canvas, L.legend_y, 610, end, c.col_curr, 3, PenStyle::psSolid, texts::spectrum_legend_current, c.col_fore);
    canvas.set_pen_width(1);
}

}  // namespace

std::string spectrum_distortion_row(const ProgramState& state, const Fourier& f)
{
    const AnalysisResults r{state.model, state.drive_item, u_eff_of(state.model), f};
    return str(texts::spectrum_distortion) + result_value(result_row(ResultKey::distortion), r);
}

// The powers after DIN 40110-1: P0 + P1 = P, Q1 = 0 and D = Q, the two power factors, THD-F and
// each harmonic's share of the AC RMS value: the rows of the power split.
std::vector<std::string> power_split_rows(const ProgramState& state, const Fourier& f)
{
    const PowerSplit s = power_split(state.model, state.drive_item, f);
    const AnalysisResults r{state.model, state.drive_item, u_eff_of(state.model), f, &s};
    std::vector<std::string> rows;
    for (const ResultRow& row : result_rows()) {
        if (row.place != ResultPlace::power_split) continue;
        if (!has_harmonics(row)) rows.push_back(result_label(row) + result_value(row, r));
        else
            for (int n = row.first_harmonic; n <= 4; ++n) rows.push_back(result_label(row, n) + result_value(row, r, n));
    }
    return rows;
}

Real harmonic(const Fourier& f, int n, Real phase)
{
    if (n == 0) return f.a_n[0];
    const Real angle = Real(n) * phase;
    return f.a_n[n] * cos(angle) + f.b_n[n] * sin(angle);
}

std::array<Colour, 5> harmonic_colours(const DisplayFlags& flags)
{
    if (!flags.colour_mode) return {0x000000, 0x000000, 0x000000, 0x000000, 0x000000};
    if (flags.inverted) return {0x808080, 0x0000FF, 0xFF00FF, 0x008000, 0xFF8000};
    return {0xC0C0C0, 0x00FFFF, 0xFF00FF, 0x00FF00, 0xFF8000};
}

SpectrumLayout spectrum_layout(SpectrumSize size)
{
    SpectrumLayout L;
    const int dw = std::max(0, size.width - spectrum_width), dh = std::max(0, size.height - spectrum_height);
    L.width = spectrum_width + dw;
    L.height = spectrum_height + dh;
    // A quarter of the extra width per pitch moves the fourth bar by all of it, keeping its
    // distance to the power block and to the labels at the baseline's end.
    L.bar_pitch += dw / 4;
    L.labels_left += dw;
    L.power_left += dw;
    L.bar_height += dh / 3;
    L.bar_base += dh / 3;
    L.distortion_y += dh / 3;
    L.curves_heading_y += dh / 3;
    L.plot_top += dh / 3;
    L.plot_bottom += dh;
    L.plot_width += dw;
    L.legend_y += dh;
    return L;
}

void draw_spectrum(Canvas& canvas, const ProgramState& state, const SpectrumOptions& options, SpectrumSize size)
{
    const SpectrumLayout L = spectrum_layout(size);
    const Colours& c = state.colours;
    canvas.set_pen_colour(c.window);
    canvas.set_brush_colour(c.window);
    canvas.set_brush_style(BrushStyle::bsSolid);
    canvas.Rectangle(0, 0, L.width, L.height);
    canvas.set_brush_style(BrushStyle::bsClear);
    if (state.teaching.hides()) {  // the spectrum would give the answers away
        const std::string note(texts::teaching_hidden);
        canvas.set_font_colour(state.colours.col_fore);
        canvas.TextOut((L.width - canvas.text_width(note)) / 2, L.height / 2 - 8, note);
        return;
    }

    Fourier f;
    fourier_series(state.model, state.drive_item, f);
    const std::array<Colour, 5> ink = harmonic_colours(state.flags);
    draw_bars(canvas, L, state, f, ink, options.db);
    draw_curves(canvas, L, state, f, ink);
    // The powers last, so that a fault of theirs leaves the bars and curves drawn.
    fourier_analysis_values(state.model, state.drive_item, u_eff_of(state.model), f);
    draw_power_split(canvas, L, state, f);
}

}  // namespace lumira
