/*
 * Draws a computed sweep as a stack of strips, one per result, over a shared parameter axis, and
 * maps window columns back to sweep points. The layout fixes the pixel geometry, and the curves,
 * the marks and the axis ticks all go through the same column mapping, so they line up. Each strip
 * derives its own vertical scale from the curve's values and the current state's mark. Marks come
 * from a separate analysis of a state, so they need not fall on a computed point. They must be
 * built from the same sweep that is drawn, because values are matched to results by index.
 */
#include "sweep_picture.h"

#include <algorithm>
#include <cmath>

#include "language/texts.h"
#include "model/fault.h"
#include "model/number_notation.h"
#include "spectrum.h"

namespace lumira {

namespace {

constexpr int sweep_text_height = 14;

// The window's numbers on a scale: a point, at most four digits, E for a power of ten.
std::string sweep_tick_text(long double v)
{
    if (std::fabs(v) < 1e-300L) return "0";
    return format_in_notation(Real(v), 4, NumberNotation{".", "E", false, "-"});
}

// Ticks at the multiples of 1, 2 or 5 · 10^k, the smallest step that leaves at most `most` of them.
long double sweep_tick_step(long double span, int most)
{
    // A zero, negative or NaN span takes this exit too, before the logarithm could see it.
    if (!(span > 0)) return 1;
    const long double base = std::pow(10.0L, std::floor(std::log10(span / most)));
    // The base is the power of ten at or below span / most, so one of the factors fits. For a span
    // of 12 and most = 5 the base is 1: steps 1 and 2 give 12 and 6 intervals, and 5 gives 2.4 and
    // is taken.
    for (const long double m : {1.0L, 2.0L, 5.0L, 10.0L})
        if (span / (base * m) <= most) return base * m;
    return base * 10;
}

// A strip's vertical scale: the values' range widened to whole ticks (a log scale's in decades).
struct SweepStripScale {
    long double lo = 0, hi = 1, step = 1;
    bool log = false;  // decades of the value (not an amplitude's dB, which is linear in dB)
    long double y_of(long double v) const { return log ? std::log10(v) : v; }
};

// The mark's value is counted along with the curve's, so its square stays inside the strip even
// between two points. The reference is not counted and may fall outside. With no finite value at
// all the default 0 … 1 scale stays, so the strip still has a frame and ticks.
SweepStripScale sweep_strip_scale(const Sweep& s, std::size_t j, const SweepMark& mark, int most)
{
    SweepStripScale sc;
    const SweepResult& r = s.results[j];
    sc.log = r.log && r.key != ResultKey::amp;
    bool any = false;
    long double lo = 0, hi = 0;
    const auto take = [&](const std::optional<Real>& v) {
        if (!v) return;
        const long double y = sc.y_of(v->value());
        if (!std::isfinite(y)) return;
        lo = any ? std::min(lo, y) : y;
        hi = any ? std::max(hi, y) : y;
        any = true;
    };
    for (const SweepPoint& p : s.points) take(p.values[j]);
    if (j < mark.values.size()) take(mark.values[j]);
    if (!any) return sc;
    // Values 3 … 10 start at 0, because 3 is less than their spread of 7, while 100 … 105 keep
    // their own range. Negative values mirror this at the upper end.
    if (!sc.log) {  // a linear scale shows its zero where the values come near it
        if (lo > 0 && lo < (hi - lo)) lo = 0;
        if (hi < 0 && -hi < (hi - lo)) hi = 0;
    }
    // The threshold is relative, so rounding noise on a constant is not blown up to the strip's
    // full height. A constant 5 gets 4.5 … 5.5, and a log scale one decade either way.
    if (hi - lo < std::max(std::fabs(hi), 1e-300L) * 1e-9L) {  // a constant: a step around it
        const long double pad = sc.log || hi == 0 ? 1 : std::fabs(hi) * 0.1L;
        lo -= pad;
        hi += pad;
    }
    // Log steps are whole decades: 7 decades with most = 3 give a step of 3.
    sc.step = sc.log ? std::max(1.0L, std::ceil((hi - lo) / most)) : sweep_tick_step(hi - lo, most);
    sc.lo = std::floor(lo / sc.step) * sc.step;
    sc.hi = std::ceil(hi / sc.step) * sc.step;
    // sweep_strip_row divides by hi − lo, so the scale must never be empty.
    if (sc.hi <= sc.lo) sc.hi = sc.lo + sc.step;
    return sc;
}

// Rows count downwards, so the fraction is taken off the bottom. The top leaves room for the
// heading line, and values outside the scale are clamped to the frame's edge.
int sweep_strip_row(const SweepLayout& L, int k, const SweepStripScale& sc, long double y)
{
    const int top = L.strip_top(k) + sweep_text_height + 2, bottom = L.strip_bottom(k);
    const long double f = std::clamp((y - sc.lo) / (sc.hi - sc.lo), 0.0L, 1.0L);
    return bottom - static_cast<int>(std::lround(f * (bottom - top)));
}

// The span keeps its sign. For a range from 10 to 0, the parameter 7.5 gives −2.5 / −10 = 0.25, so
// the start is at the left whichever end is larger. Equal ends give 1 to keep the division
// defined.
long double sweep_span_of(const Sweep& s)
{
    const long double span = s.range.to.value() - s.range.from.value();
    return span == 0 ? 1 : span;
}

Colour sweep_result_colour(const ProgramState& state, const SweepResult& r)
{
    const std::array<Colour, 5> ink = harmonic_colours(state.flags);
    // The harmonic indexes the five colours directly and unchecked, so n must not exceed 4 here.
    if (r.n != single_value && r.n >= 1) return ink[static_cast<std::size_t>(r.n)];
    return state.colours.col_curr;
}

void draw_sweep_mark_line(Canvas& canvas, const SweepLayout& L, const Sweep& s, const SweepMark& m, Colour colour, PenStyle style)
{
    if (!m.parameter) return;
    const int x = sweep_column(L, s, *m.parameter);
    canvas.set_pen_colour(colour);
    canvas.set_pen_style(style);
    canvas.MoveTo(x, L.plot_top);
    canvas.LineTo(x, L.plot_bottom + 1);
    canvas.set_pen_style(PenStyle::psSolid);
}

}  // namespace

int SweepLayout::strip_top(int k) const
{
    // One gap is added to the height because the last strip has none below it. A height of 290
    // with a gap of 10 and 3 strips gives a pitch of 100: strips at 0 … 90, 100 … 190 and 200 …
    // 290. strip_bottom must use the same pitch.
    const int pitch = (plot_bottom - plot_top + strip_gap) / std::max(strips, 1);
    return plot_top + k * pitch;
}

int SweepLayout::strip_bottom(int k) const
{
    const int pitch = (plot_bottom - plot_top + strip_gap) / std::max(strips, 1);
    return plot_top + (k + 1) * pitch - strip_gap;
}

// A size below the minimum is raised to it. All extra width and height goes to the plot, so the
// margins for labels and axis stay constant.
SweepLayout sweep_layout(SweepSize size, int strips)
{
    SweepLayout L;
    L.width = std::max(size.width, sweep_width);
    L.height = std::max(size.height, sweep_height);
    L.plot_right += L.width - sweep_width;
    L.plot_bottom += L.height - sweep_height;
    L.strips = std::max(strips, 1);
    return L;
}

// Analyses the state itself instead of looking up the nearest point. The parameter is set only at
// the very end: a state outside the range or a faulting analysis leaves it empty, and the drawing
// code takes that as no mark.
SweepMark sweep_mark(const Sweep& sweep, const Params& p, int drive_item)
{
    SweepMark m;
    Params q = p;
    const Real v = parameter_of(q, sweep.range.range.over);
    // The ends may be typed in descending order.
    const Real lo = std::min(sweep.range.from, sweep.range.to), hi = std::max(sweep.range.from, sweep.range.to);
    m.values.assign(sweep.results.size(), std::nullopt);
    m.texts.assign(sweep.results.size(), std::string());
    if (v < lo || v > hi) return m;
    try {
        const PointAnalysis a = analyse_point(p, drive_item, sweep_needs_split(sweep.results));
        for (std::size_t j = 0; j < sweep.results.size(); ++j) {
            m.values[j] = sweep_value(sweep.results[j], a);
            if (m.values[j]) m.texts[j] = sweep_text(sweep.results[j], a);
        }
    } catch (const Fault&) {
        return m;
    }
    m.parameter = v;
    return m;
}

std::optional<SweepMark> reference_sweep_mark(const Sweep& sweep, const ProgramState& state)
{
    // No reference at all gives nothing, while a reference outside the range gives a mark without
    // a parameter.
    if (!state.reference) return std::nullopt;
    return sweep_mark(sweep, state.reference->model, state.reference->drive_item);
}

int sweep_column(const SweepLayout& L, const Sweep& s, Real parameter)
{
    const long double f = (parameter.value() - s.range.from.value()) / sweep_span_of(s);
    return L.plot_left + static_cast<int>(std::lround(std::clamp(f, 0.0L, 1.0L) * (L.plot_right - L.plot_left)));
}

long long sweep_point_at(const SweepLayout& L, const Sweep& s, int x)
{
    const long long last = static_cast<long long>(s.points.size()) - 1;
    const long double width = L.plot_right - L.plot_left;
    const auto at = [&](long double column) { return std::clamp((column - L.plot_left) / width, 0.0L, 1.0L) * last; };
    // Of the points within the pixel, the one with the shortest decimal (−6 rather than
    // −5.98): the value a user means by the column.
    const long long first = static_cast<long long>(std::ceil(at(x - 0.5L))), end = static_cast<long long>(std::floor(at(x + 0.5L)));
    // The nearest point is the starting choice and wins ties in text length. It also stands where
    // points are sparser than pixels and the loop finds none. With 1001 points from −10 to 10 over
    // 500 pixels, column 100 covers points 199 … 201 (−6.02, −6, −5.98) and yields −6. The sweep
    // must hold at least one point.
    long long best = std::clamp(static_cast<long long>(std::llround(at(x))), 0LL, last);
    for (long long k = std::max(first, 0LL); k <= std::min(end, last); ++k)
        if (s.points[std::size_t(k)].text.size() < s.points[std::size_t(best)].text.size()) best = k;
    return best;
}

void draw_sweep(Canvas& canvas, const ProgramState& state, const Sweep& s, const SweepMark& mark, SweepSize size,
                const SweepMark* reference)
{
    const Colours& c = state.colours;
    const SweepLayout L = sweep_layout(size, static_cast<int>(s.results.size()));
    canvas.set_pen_colour(c.window);
    canvas.set_brush_colour(c.window);
    canvas.set_brush_style(BrushStyle::bsSolid);
    canvas.Rectangle(0, 0, L.width, L.height);
    // From here on rectangles are outlines only, so strip frames leave the grid lines drawn before
    // them visible.
    canvas.set_brush_style(BrushStyle::bsClear);
    canvas.set_pen_width(1);
    canvas.set_font_colour(c.col_fore);
    // Leaves before any curve, scale or value is drawn, so hidden results cannot be read off the
    // picture.
    if (state.teaching.hides()) {
        const std::string note(texts::teaching_hidden);
        canvas.TextOut((L.width - canvas.text_width(note)) / 2, L.height / 2 - 8, note);
        return;
    }

    // The parameter's axis below the strips: ticks, their values and the parameter's name.
    const long double from = s.range.from.value(), to = s.range.to.value();
    const long double lo = std::min(from, to), hi = std::max(from, to);
    const long double step = sweep_tick_step(hi - lo, std::max(2, (L.plot_right - L.plot_left) / 90));
    canvas.set_pen_colour(c.col_grid);
    // The tolerance of a billionth of a step keeps ticks at both ends despite rounding in the
    // repeated addition.
    for (long double t = std::ceil(lo / step - 1e-9L) * step; t <= hi + step * 1e-9L; t += step) {
        const int x = sweep_column(L, s, Real(t));
        canvas.MoveTo(x, L.plot_top);
        canvas.LineTo(x, L.plot_bottom + 4);
        // Summing steps may miss zero by a tiny remainder, which would be printed as a power of
        // ten.
        const std::string label = sweep_tick_text(std::fabs(t) < step * 1e-9L ? 0 : t);
        canvas.TextOut(x - canvas.text_width(label) / 2, L.plot_bottom + 6, label);
    }
    const std::string axis = std::string(sweep_parameter_name(s.range.range.over)) + " / " +
                             std::string(sweep_parameter_unit(s.range.range.over));
    canvas.TextOut(L.plot_right - canvas.text_width(axis), L.plot_bottom + 8 + sweep_text_height, axis);

    // Drawn before the strips, so the curves lie over it.
    if (reference) draw_sweep_mark_line(canvas, L, s, *reference, c.col_ref, PenStyle::psDot);

    for (std::size_t j = 0; j < s.results.size(); ++j) {
        const int k = static_cast<int>(j);
        const int top = L.strip_top(k), bottom = L.strip_bottom(k);
        // Allows one tick for every two text heights: a strip 154 pixels high gives (154 − 14) /
        // 28 = 5.
        const int most = std::max(1, (bottom - top - sweep_text_height) / (2 * sweep_text_height));
        const SweepStripScale sc = sweep_strip_scale(s, j, mark, most);
        // The frame and the scale's ticks with their values at the left.
        canvas.set_pen_colour(c.col_grid);
        canvas.Rectangle(L.plot_left, top + sweep_text_height + 2, L.plot_right + 1, bottom + 1);
        for (long double y = sc.lo; y <= sc.hi + sc.step * 1e-9L; y += sc.step) {
            const int row = sweep_strip_row(L, k, sc, y);
            canvas.MoveTo(L.plot_left - 4, row);
            canvas.LineTo(L.plot_left, row);
            const long double shown = std::fabs(y) < sc.step * 1e-9L ? 0 : y;
            // On a log scale y is the exponent, so −3 is labelled 1E-3.
            const std::string label = sc.log ? "1E" + sweep_tick_text(shown) : sweep_tick_text(shown);
            canvas.TextOut(L.plot_left - 6 - canvas.text_width(label), row - sweep_text_height / 2, label);
        }
        // The name, the unit and the value at the mark.
        const Colour ink = sweep_result_colour(state, s.results[j]);
        std::string heading = sweep_result_name(s.results[j]);
        const std::string unit = sweep_result_unit(s.results[j]);
        if (!unit.empty()) heading += " / " + unit;
        if (s.results[j].log && s.results[j].key != ResultKey::amp) heading += "   " + std::string(texts::sweep_log_scale);
        canvas.set_font_colour(ink);
        canvas.TextOut(L.plot_left, top, heading);
        if (mark.parameter && j < mark.texts.size()) {
            const std::string value = mark.values[j] ? mark.texts[j] + (unit.empty() ? "" : " " + unit)
                                                     : std::string(texts::sweep_no_value);
            canvas.TextOut(L.plot_right - canvas.text_width(value), top, value);
        }
        // The curve, broken at every gap.
        canvas.set_pen_colour(ink);
        bool drawing = false;
        for (const SweepPoint& p : s.points) {
            const std::optional<Real>& v = p.values[j];
            const long double y = v ? sc.y_of(v->value()) : NAN;
            if (!p.parameter || !std::isfinite(y)) {
                drawing = false;
                continue;
            }
            const int x = sweep_column(L, s, *p.parameter), row = sweep_strip_row(L, k, sc, y);
            if (drawing) {
                canvas.LineTo(x, row);
            } else {
                canvas.MoveTo(x, row);
                canvas.LineTo(x + 1, row);  // a point alone between two gaps shows too
                // Returns the pen to the point itself, so the next segment starts there and not
                // one pixel to the right.
                canvas.MoveTo(x, row);
            }
            drawing = true;
        }
        // The reference's value in its own colour, where the strip's scale holds it (its other
        // values may put it off the curve), behind the mark's.
        if (reference && reference->parameter && j < reference->values.size() && reference->values[j]) {
            const long double y = sc.y_of(reference->values[j]->value());
            // sweep_strip_row would clamp a value off the scale to the edge, where the square
            // would show a wrong value.
            if (std::isfinite(y) && y >= sc.lo && y <= sc.hi) {
                const int x = sweep_column(L, s, *reference->parameter), row = sweep_strip_row(L, k, sc, y);
                canvas.set_pen_colour(c.col_ref);
                canvas.Rectangle(x - 3, row - 3, x + 4, row + 4);
            }
        }
        // The mark's value as a small square on the curve.
        if (mark.parameter && mark.values[j]) {
            const long double y = sc.y_of(mark.values[j]->value());
            if (std::isfinite(y)) {
                const int x = sweep_column(L, s, *mark.parameter), row = sweep_strip_row(L, k, sc, y);
                canvas.set_pen_colour(c.col_fore);
                canvas.Rectangle(x - 3, row - 3, x + 4, row + 4);
            }
        }
        canvas.set_font_colour(c.col_fore);
    }
    // Drawn last, so the current state's line stays visible over curves and reference.
    draw_sweep_mark_line(canvas, L, s, mark, c.col_fore, PenStyle::psDot);
}

}  // namespace lumira
