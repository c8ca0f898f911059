#include "picture_description.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "diagrams/result_table.h"
#include "diagrams/time_diagrams.h"
#include "model/decimal_rounding.h"
#include "model/number_format.h"
#include "model/fourier.h"
#include "model/power_split.h"
#include "model/printed_values.h"
#include "language/texts.h"

namespace lumira {

namespace {

// A value without the blanks the picture's columns pad it with.
std::string trimmed(std::string s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The template with each mark %1 … %9 replaced by its value, in one pass: a value is never
// read as a template (a distortion factor ends in "%").
std::string fill(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string s;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
            s += values[n];
            ++i;
        } else {
            s += pattern[i];
        }
    }
    return s;
}

// A line of the picture without the runs of blanks its columns pad with: a reader would say
// each pause.
std::string squeezed(const std::string& line)
{
    std::string s;
    for (char c : trimmed(line))
        if (c != ' ' || s.empty() || s.back() != ' ') s += c;
    return s;
}

std::string e5(Real v) { return trimmed(format_e5(v)); }
// The current's extremes as the i(t) heading prints them, and the ranges that hold them and zero.
std::string scan(const Params& p, int k, Real i) { return trimmed(printed_scan_current(p, k, 640, i)); }
// A range's end: the extreme's exact text where the range ends at it, else the end's own (0, ±1).
std::string end_of(Real end, Real extreme, const std::string& text) { return end == extreme ? trimmed(text) : e5(end); }
std::string typed(Real v) { return format_e5_typed(v); }
// The results of the redraw the state holds.
AnalysisResults results_of(const ProgramState& state)
{
    return {state.model, state.drive_item, state.u_eff, state.fourier};
}
// A drive value as the voltage heading prints it.
std::string drive_result(ResultKey key, const AnalysisResults& r) { return result_row(key).text(r, 0); }
// The values of one block of the panels, as the panels write them.
std::vector<std::string> panel_block(ResultPlace place, const AnalysisResults& r)
{
    std::vector<std::string> values;
    for (const ResultRow& row : result_rows())
        if (row.place == place) values.push_back(trimmed(result_panel_text(row, r)));
    return values;
}

template <class Value>
int first_maximum(Value value)
{
    int best = 0;
    Real best_value = value(0);
    for (int l = 1; l < 320; ++l) {
        const Real v = value(l);
        if (v > best_value) {
            best = l;
            best_value = v;
        }
    }
    return best;
}

// t of sample l in eighths of the period, and in degrees of the drive's phase.
std::string eighths(int sample) { return exact_text(Digits::f2, ExactValue{Rational(sample) / Rational(40)}); }
std::string degrees(int sample) { return exact_text(Digits::f2, ExactValue{Rational(sample) * Rational(9) / Rational(8)}); }

std::string join_rows(const std::vector<std::string>& rows)
{
    std::string s;
    for (const std::string& r : rows) {
        if (!s.empty()) s += texts::access_row_separator;
        s += r;
    }
    return s;
}

// A label without the colon and blanks the panels write after it ("Effektivwert :").
std::string bare_label(std::string_view label)
{
    std::string s = trimmed(std::string(label));
    if (!s.empty() && s.back() == ':') s = trimmed(s.substr(0, s.size() - 1));
    return s;
}

// The reference against the current state: its drive and values, then each result of the
// panels' values, amplitudes and powers current against reference with the difference.
std::string describe_reference(const ProgramState& state, const AnalysisResults& r)
{
    const Reference& ref = *state.reference;
    const AnalysisResults q{ref.model, ref.drive_item, ref.u_eff, ref.fourier};
    std::vector<std::string> items;
    const auto value = [](const ResultRow& row, const AnalysisResults& x, int n) {
        return is_defined(row, x, n) ? trimmed(result_value(row, x, n)) : std::string(row.undefined);
    };
    for (ResultPlace place : {ResultPlace::values, ResultPlace::powers}) {
        for (const ResultRow& row : result_rows()) {
            if (row.place != place) continue;
            if (const std::optional<Real> d = result_difference(row, r, q))
                items.push_back(fill(texts::access_reference_item,
                                     {bare_label(row.label), value(row, r, 0), value(row, q, 0), e5(*d) + std::string(row.unit)}));
            else
                items.push_back(fill(texts::access_reference_undefined, {bare_label(row.label), value(row, r, 0), value(row, q, 0)}));
        }
    }
    const ResultRow& amp = result_row(ResultKey::amp);
    for (int n = 0; n <= 4; ++n)
        items.push_back(fill(texts::access_reference_amplitude,
                             {format_int(n), amp.text(r, n), amp.text(q, n), e5(*amp.value(r, n) - *amp.value(q, n))}));
    const Params& p = ref.model;
    return fill(texts::access_reference,
                {std::string(is_sine_drive(ref.drive_item) ? texts::drive_sine : texts::drive_cosine), typed(p.u0), typed(p.u1),
                 typed(p.c0), typed(p.c1), typed(p.c2), typed(p.c3), typed(p.c4), join_rows(items)});
}

}  // namespace

// The samples' voltages from the drive's table of sines (the same values as the drive's own
// sine of each phase, without computing 320 of them for every description).
int sample_of_current_maximum(const ProgramState& state)
{
    return first_maximum([&](int l) { return i_of_u(state.model, sample_voltage(state.model, state.drive_item, l)); });
}

int sample_of_voltage_maximum(const ProgramState& state)
{
    return first_maximum([&](int l) { return sample_voltage(state.model, state.drive_item, l); });
}

std::vector<PicturePart> describe_picture(const ProgramState& state)
{
    const Params& p = state.model;
    const Scales& s = state.scales;
    const AnalysisResults r = results_of(state);
    std::vector<PicturePart> parts;

    const std::string i_min = scan(p, s.i_min_at, s.i_min), i_max = scan(p, s.i_max_at, s.i_max);
    std::string characteristic = fill(texts::access_characteristic,
                                      {typed(p.c0), typed(p.c1), typed(p.c2), typed(p.c3), typed(p.c4),
                                       end_of(s.u_lo, s.u_min, drive_result(ResultKey::u_min, r)),
                                       end_of(s.u_hi, s.u_max, drive_result(ResultKey::u_max, r)), end_of(s.i_lo, s.i_min, i_min),
                                       end_of(s.i_hi, s.i_max, i_max)});
    if (!state.flags.show_char_curve) characteristic += texts::access_characteristic_hidden;
    parts.push_back({"characteristic", characteristic});

    const int u_top = sample_of_voltage_maximum(state);
    parts.push_back({"voltage", fill(texts::access_voltage,
                                     {std::string(is_sine_drive(state.drive_item) ? texts::drive_sine : texts::drive_cosine),
                                      typed(p.u0), typed(p.u1), drive_result(ResultKey::u_min, r), drive_result(ResultKey::u_max, r), drive_result(ResultKey::u_eff, r), eighths(u_top),
                                      degrees(u_top)})});

    const int i_top = sample_of_current_maximum(state);
    std::string current = fill(texts::access_current, {i_min, i_max, eighths(i_top), degrees(i_top)});
    if (!state.flags.show_i_curve) current += texts::access_current_hidden;
    parts.push_back({"current", current});

    parts.push_back({"values", fill(texts::access_values, panel_block(ResultPlace::values, r))});

    // The tables row by row: the DC part alone, then n and the row's values.
    const auto table = [&](ResultPlace place, Text dc, Text row_text) {
        std::vector<std::string> rows;
        for (int n = 0; n <= 4; ++n) {
            std::vector<std::string> values;
            if (n > 0) values.push_back(format_int(n));
            for (const ResultRow& row : result_rows())
                if (row.place == place && n >= row.first_harmonic) values.push_back(row.text(r, n));
            rows.push_back(fill(n == 0 ? dc : row_text, values));
        }
        return rows;
    };
    const std::vector<std::string> coefficients = table(ResultPlace::coefficients, texts::access_coefficient_dc, texts::access_coefficient_row);
    const std::vector<std::string> amplitudes = table(ResultPlace::amplitudes, texts::access_amplitude_dc, texts::access_amplitude_row);
    parts.push_back({"coefficients", fill(texts::access_coefficients, {join_rows(coefficients)})});
    parts.push_back({"amplitudes", fill(texts::access_amplitudes, {join_rows(amplitudes)})});

    parts.push_back({"powers", fill(texts::access_powers, panel_block(ResultPlace::powers, r))});
    if (state.reference) parts.push_back({"reference", describe_reference(state, r)});
    // The teaching mode hides these parts from every reader alike.
    if (state.teaching.hides())
        for (PicturePart& part : parts)
            if (part.key != "characteristic" && part.key != "voltage") part.text = std::string(texts::teaching_hidden);
    return parts;
}

std::vector<PicturePart> describe_spectrum(const ProgramState& state, const SpectrumOptions& options)
{
    if (state.teaching.hides()) return {{"spectrum", std::string(texts::teaching_hidden)}};
    // As draw_spectrum computes it: the series first, then the analysis for the powers.
    Fourier f;
    fourier_series(state.model, state.drive_item, f);
    std::vector<std::string> bars;
    if (options.db) {
        // The bars show a level where there is a fundamental to refer to, and a phase for every
        // harmonic that is there.
        const std::array<std::optional<Real>, 5> level = spectrum_db(f);
        for (int n = 0; n <= 4; ++n) {
            const bool there = f.amp_n[std::size_t(n)] != 0;
            std::string row = level[std::size_t(n)]
                                  ? fill(texts::access_spectrum_level_row, {format_int(n), printed_text(f, AnalysisValue::level_db, n)})
                              : there ? fill(texts::access_spectrum_no_level, {format_int(n), printed_text(f, AnalysisValue::amp, n)})
                                      : fill(texts::access_spectrum_level_none, {format_int(n)});
            if (n > 0 && there) row += fill(texts::access_spectrum_phase, {printed_text(f, AnalysisValue::phi, n)});
            bars.push_back(row);
        }
    } else {
        bars.push_back(fill(texts::access_amplitude_dc, {printed_text(f, AnalysisValue::amp, 0)}));
        // A harmonic that is not there has no phase, as the bars show it.
        for (int n = 1; n <= 4; ++n)
            bars.push_back(f.amp_n[std::size_t(n)] == 0
                               ? fill(texts::access_spectrum_no_phase, {format_int(n), printed_text(f, AnalysisValue::amp, n)})
                               : fill(texts::access_amplitude_row, {format_int(n), printed_text(f, AnalysisValue::amp, n),
                                                                    printed_text(f, AnalysisValue::phi, n)}));
    }
    std::vector<PicturePart> parts;
    parts.push_back({"spectrum", fill(options.db ? texts::access_spectrum_levels : texts::access_spectrum_amplitudes, {join_rows(bars)})});
    parts.push_back({"distortion", squeezed(spectrum_distortion_row(state, f))});
    fourier_analysis_values(state.model, state.drive_item, u_eff_of(state.model), f);
    std::vector<std::string> rows;
    for (const std::string& row : power_split_rows(state, f)) rows.push_back(squeezed(row));
    parts.push_back({"power_split", fill(texts::access_power_split, {join_rows(rows)})});
    // The reference's bars beside the current ones, as they are drawn: amplitudes, or levels.
    if (state.reference) {
        const Fourier& r = state.reference->fourier;
        const std::array<std::optional<Real>, 5> level = spectrum_db(r);
        std::vector<std::string> kept;
        for (int n = 0; n <= 4; ++n) {
            const std::size_t k = std::size_t(n);
            kept.push_back(!options.db ? fill(texts::access_reference_bar, {format_int(n), printed_text(r, AnalysisValue::amp, n)})
                           : level[k]  ? fill(texts::access_spectrum_level_row, {format_int(n), printed_text(r, AnalysisValue::level_db, n)})
                                       : fill(texts::access_spectrum_level_none, {format_int(n)}));
        }
        parts.push_back({"reference", fill(texts::access_spectrum_reference, {join_rows(kept)})});
    }
    return parts;
}

namespace {

// "Uo = 2 V": the swept parameter of a state, its text as the field shows it.
std::string sweep_parameter_words(const Sweep& sweep, std::string_view text)
{
    return std::string(sweep_parameter_name(sweep.range.range.over)) + " = " + std::string(text) + " " +
           std::string(sweep_parameter_unit(sweep.range.range.over));
}

std::string sweep_value_words(const SweepResult& r, const std::string& text)
{
    const std::string unit = sweep_result_unit(r);
    return text + (unit.empty() ? "" : " " + unit);
}

// The values of a mark, "Klirrfaktor 4.12 %, A [ 1 ] 1.0E-002 A".
std::string sweep_mark_words(const Sweep& sweep, const SweepMark& mark)
{
    std::string out;
    for (std::size_t j = 0; j < sweep.results.size(); ++j) {
        if (j > 0) out += ", ";
        out += sweep_result_name(sweep.results[j]) + " ";
        out += mark.values[j] ? sweep_value_words(sweep.results[j], mark.texts[j]) : std::string(texts::sweep_no_value);
    }
    return out;
}

}  // namespace

std::vector<PicturePart> describe_sweep(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                        const SweepMark* reference)
{
    if (state.teaching.hides()) return {{"sweep", std::string(texts::teaching_hidden)}};
    const SweepSteps steps(sweep.range);
    std::vector<PicturePart> parts;
    parts.push_back({"sweep", fill(texts::sweep_describe_range,
                                   {std::string(sweep_parameter_name(sweep.range.range.over)), steps.text(0),
                                    steps.text(steps.size() - 1), format_int(steps.size()),
                                    std::string(sweep_parameter_unit(sweep.range.range.over))})});
    const bool split = sweep_needs_split(sweep.results);
    // The printed value of result j at a point: the point's state analysed again, as exported.
    const auto text_at = [&](std::size_t j, long long point) {
        const PointAnalysis a = analyse_point(sweep_point_state(sweep, state.model, point), state.drive_item, split);
        return sweep_value_words(sweep.results[j], sweep_text(sweep.results[j], a));
    };
    for (std::size_t j = 0; j < sweep.results.size(); ++j) {
        const std::string name = sweep_result_name(sweep.results[j]);
        std::string text;
        if (sweep.minimum[j].point < 0) {
            text = fill(texts::sweep_describe_none, {name});
        } else {
            const long long lo = sweep.minimum[j].point, hi = sweep.maximum[j].point;
            text = fill(texts::sweep_describe_extremes,
                        {name, text_at(j, lo), sweep_parameter_words(sweep, sweep.points[std::size_t(lo)].text), text_at(j, hi),
                         sweep_parameter_words(sweep, sweep.points[std::size_t(hi)].text)});
            long long gaps = 0;
            for (const SweepPoint& p : sweep.points) gaps += p.values[j] ? 0 : 1;
            if (gaps > 0) text += " " + fill(texts::sweep_describe_gaps, {name, format_int(gaps)});
        }
        parts.push_back({"sweep_result", text});
    }
    Params model = state.model;
    const std::string here = sweep_parameter_words(sweep, format_shortest(parameter_of(model, sweep.range.range.over)));
    parts.push_back({"sweep_mark", mark.parameter ? fill(texts::sweep_describe_mark, {here, sweep_mark_words(sweep, mark)})
                                                  : fill(texts::sweep_describe_outside, {here})});
    if (reference && reference->parameter)
        parts.push_back({"sweep_reference", fill(texts::sweep_describe_reference,
                                                 {sweep_parameter_words(sweep, format_shortest(*reference->parameter)),
                                                  sweep_mark_words(sweep, *reference)})});
    return parts;
}

std::string joined_parts(const std::vector<PicturePart>& parts)
{
    std::string s;
    for (const PicturePart& p : parts) {
        if (!s.empty()) s += '\n';
        s += p.text;
    }
    return s;
}

std::string ResultsAnnouncer::offered(const ProgramState& state, bool complete)
{
    if (!complete) return {};
    std::string text = results_text(state);
    if (!std::exchange(started_, true)) {
        said_ = std::move(text);
        return {};
    }
    return text;
}

bool ResultsAnnouncer::say(const std::string& text)
{
    if (text.empty() || text == said_) return false;
    said_ = text;
    return true;
}

std::string results_text(const ProgramState& state)
{
    if (state.teaching.hides()) return std::string(texts::teaching_hidden);
    const AnalysisResults r = results_of(state);
    std::vector<std::string> values = panel_block(ResultPlace::values, r);
    for (std::string& power : panel_block(ResultPlace::powers, r)) values.push_back(std::move(power));
    return fill(texts::access_results, values);
}

}  // namespace lumira
