// The page's result against a parameter ("Verlauf …"): the range, the results, the points and
// their picture are the core's (diagrams/sweep.h, diagrams/sweep_picture.h), as in the desktop's
// window (window/explore/sweep_window.cpp); sweep.js shows them in a panel and sets the
// parameter as a typed field.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagrams/colours.h"
#include "diagrams/svg_canvas.h"
#include "diagrams/sweep.h"
#include "diagrams/sweep_picture.h"
#include "language/filled.h"
#include "language/texts.h"
#include "page.h"
#include "program/picture_description.h"

using namespace lumira;
using namespace lumira::web;

namespace {

EM_JS(int, js_sweep_measure, (const char* s, int length), {
    return Module.lumiraDraw.textWidth(UTF8ToString(s, length));
});

// What the panel shows: its range and results as chosen, the points of the state they were
// computed for, and the marks of the state now and of the reference.
struct SweepPanel {
    SweepRange range;
    std::vector<SweepResult> chosen = default_sweep_results();
    Sweep sweep;
    Params swept;
    int swept_drive = 0;
    SweepMark mark;
    std::optional<SweepMark> reference;
    bool stale = false;  // after a refusal or a fault: the last good picture, greyed
};
SweepPanel& sweep_panel()
{
    static SweepPanel panel;
    return panel;
}

// The state's colour slots as the main picture sets them.
ProgramState sweep_colours(const ProgramState& state)
{
    ProgramState s = state;
    set_colours(s.flags, s.colours);
    return s;
}

void sweep_marks()
{
    SweepPanel& v = sweep_panel();
    const Program& program = the_page().program();
    v.mark = sweep_mark(v.sweep, program.state().model, program.state().drive_item);
    v.reference.reset();
    if (const auto& r = program.reference()) v.reference = sweep_mark(v.sweep, r->model, r->drive_item);
}

// The points anew for the state now; a range that does not check keeps the last points.
bool sweep_compute()
{
    SweepPanel& v = sweep_panel();
    const auto checked = check_sweep_range(v.range);
    if (!std::holds_alternative<CheckedSweepRange>(checked)) return false;
    const ProgramState& state = the_page().program().state();
    v.swept = state.model;
    v.swept_drive = state.drive_item;
    try {
        v.sweep = compute_sweep(std::get<CheckedSweepRange>(checked), v.chosen, v.swept, v.swept_drive);
        sweep_marks();
        v.stale = false;
    } catch (const Fault&) {
        v.stale = true;
    }
    return true;
}

bool same_but(const Params& a, const Params& b, Field over)
{
    Params x = a, y = b;
    parameter_of(x, over) = 0;
    parameter_of(y, over) = 0;
    return x.u0 == y.u0 && x.u1 == y.u1 && x.c0 == y.c0 && x.c1 == y.c1 && x.c2 == y.c2 && x.c3 == y.c3 && x.c4 == y.c4;
}

// The point nearest the state's value (the arrow keys step from it).
long long sweep_mark_point()
{
    const SweepPanel& v = sweep_panel();
    if (v.sweep.points.empty() || !v.mark.parameter) return 0;
    const long double from = v.sweep.range.from.value(), to = v.sweep.range.to.value();
    const long long last = static_cast<long long>(v.sweep.points.size()) - 1;
    if (to == from) return 0;
    const long double f = (v.mark.parameter->value() - from) / (to - from);
    return std::clamp(static_cast<long long>(std::llround(f * last)), 0LL, last);
}

const char* kept(std::string text)
{
    static std::string out;
    out = std::move(text);
    return out.c_str();
}

}  // namespace

extern "C" {

// The panel's texts in the language shown: its labels, the parameters, the results offered.
EMSCRIPTEN_KEEPALIVE const char* lumira_sweep_texts()
{
    nlohmann::json parameters = nlohmann::json::array();
    for (int k = 0; k < 7; ++k) parameters.push_back(std::string(sweep_parameter_name(static_cast<Field>(k))));
    nlohmann::json results = nlohmann::json::array();
    for (const SweepResult& r : offered_sweep_results())
        results.push_back({{"id", sweep_result_id(r)}, {"name", sweep_result_name(r)}});
    return kept(nlohmann::json{{"title", texts::sweep_title},
                               {"close", texts::web_close},
                               {"parameter", texts::sweep_parameter},
                               {"from", texts::sweep_from},
                               {"to", texts::sweep_to},
                               {"results", texts::sweep_results},
                               {"defaults", texts::web_sweep_default_results},
                               {"log", texts::sweep_log},
                               {"extremes", texts::web_sweep_extremes},
                               {"png", filled(texts::web_png_scale, {"2", std::to_string(2 * sweep_width),
                                                                    std::to_string(2 * sweep_height)})},
                               {"svg", texts::web_svg},
                               {"csv", texts::web_sweep_csv},
                               {"json", texts::web_sweep_json},
                               {"file_name", texts::sweep_file_name},
                               {"error_title", texts::box_error_title},
                               {"parameters", parameters},
                               {"offered", results}}
                    .dump());
}

// A parameter chosen (0 Uo … 6 C4): its default range around the state's value, the points anew.
EMSCRIPTEN_KEEPALIVE void lumira_sweep_choose(int over)
{
    if (over < 0 || over > 6) return;
    SweepPanel& v = sweep_panel();
    v.range = default_sweep_range(static_cast<Field>(over), the_page().program().state().model);
    sweep_compute();
}

// Both ends typed: "" taken (the points anew), else {"part", "message"} of the refusal, the
// range as it was.
EMSCRIPTEN_KEEPALIVE const char* lumira_sweep_set_range(const char* from, const char* to)
{
    SweepPanel& v = sweep_panel();
    SweepRange r = v.range;
    r.from = from;
    r.to = to;
    if (r.from == v.range.from && r.to == v.range.to) return "";
    const auto checked = check_sweep_range(r);
    if (const auto* refusal = std::get_if<SweepRangeRefusal>(&checked)) {
        std::string message = refusal->message;
        std::replace(message.begin(), message.end(), '\r', '\n');
        return kept(nlohmann::json{{"part", refusal->part}, {"message", message}}.dump());
    }
    v.range = r;
    sweep_compute();
    return "";
}

// The results as a list of ids ("dist_factor,amp1:log"; "" the defaults), each on the log scale
// when `log` ≠ 0: 1 taken, 0 an unknown id.
EMSCRIPTEN_KEEPALIVE int lumira_sweep_set_results(const char* list, int log)
{
    std::vector<SweepResult> results;
    if (*list) {
        const auto read = sweep_results_of_list(list);
        if (!read || read->empty()) return 0;
        results = *read;
    } else {
        results = default_sweep_results();
    }
    for (SweepResult& r : results) r.log = log != 0;
    sweep_panel().chosen = results;
    sweep_compute();
    return 1;
}

// After a picture: a complete one moves the mark (only the swept parameter changed) or brings
// the points anew; a refusal or a fault greys the last good picture. −1: the picture as it is
// now (the panel opened again).
EMSCRIPTEN_KEEPALIVE void lumira_sweep_follow(int complete)
{
    SweepPanel& v = sweep_panel();
    if (complete < 0) complete = the_page().program().picture_complete() ? 1 : 0;
    if (!complete) {
        v.stale = true;
        return;
    }
    const ProgramState& state = the_page().program().state();
    if (!v.sweep.points.empty() && same_but(state.model, v.swept, v.range.over) && state.drive_item == v.swept_drive) {
        v.swept = state.model;
        try {
            sweep_marks();
            v.stale = false;
        } catch (const Fault&) {
            v.stale = true;
        }
        return;
    }
    sweep_compute();
}

// 1 where the next follow moves only the mark (the swept parameter alone changed), 0 where it
// computes every point anew.
EMSCRIPTEN_KEEPALIVE int lumira_sweep_moves_only()
{
    const SweepPanel& v = sweep_panel();
    const ProgramState& state = the_page().program().state();
    return !v.sweep.points.empty() && same_but(state.model, v.swept, v.range.over) && state.drive_item == v.swept_drive ? 1 : 0;
}

// The picture onto the script's target (sweep_width × sweep_height): 1 drawn, 0 nothing to draw.
EMSCRIPTEN_KEEPALIVE int lumira_sweep_draw(int target)
{
    const SweepPanel& v = sweep_panel();
    if (v.sweep.points.empty()) return 0;
    WebCanvas canvas(target);
    try {
        draw_sweep(canvas, sweep_colours(the_page().program().state()), v.sweep, v.mark, {},
                   v.reference ? &*v.reference : nullptr);
    } catch (const Fault&) {
        return 0;
    }
    canvas.flush();
    return 1;
}

EMSCRIPTEN_KEEPALIVE int lumira_sweep_width() { return sweep_width; }
EMSCRIPTEN_KEEPALIVE int lumira_sweep_height() { return sweep_height; }

// What the panel shows now: {"over", "from", "to", "stale", "mark", "points", "plot_left",
// "plot_right", "results": [{"name", "unit", "min": {"point", "x", "value"} or null, "max"}],
// "parts": [{"key", "text"}]}, the picture in words.
EMSCRIPTEN_KEEPALIVE const char* lumira_sweep_view()
{
    const SweepPanel& v = sweep_panel();
    const ProgramState& state = the_page().program().state();
    const SweepLayout L = sweep_layout({}, static_cast<int>(v.sweep.results.size()));
    nlohmann::json out{{"over", static_cast<int>(v.range.over)}, {"from", v.range.from}, {"to", v.range.to},
                       {"stale", v.stale}, {"mark", sweep_mark_point()},
                       {"points", static_cast<long long>(v.sweep.points.size())},
                       {"plot_left", L.plot_left}, {"plot_right", L.plot_right}};
    nlohmann::json results = nlohmann::json::array();
    const bool split = sweep_needs_split(v.sweep.results);
    const auto extreme = [&](const SweepResult& r, const SweepExtreme& e) -> nlohmann::json {
        if (e.point < 0) return nullptr;
        std::string value;
        try {
            value = sweep_text(r, analyse_point(sweep_point_state(v.sweep, v.swept, e.point), v.swept_drive, split));
        } catch (const Fault&) {
        }
        return {{"point", e.point}, {"x", v.sweep.points[static_cast<std::size_t>(e.point)].text}, {"value", value}};
    };
    for (std::size_t j = 0; j < v.sweep.results.size(); ++j) {
        const SweepResult& r = v.sweep.results[j];
        results.push_back({{"name", sweep_result_name(r)}, {"unit", sweep_result_unit(r)},
                           {"min", extreme(r, v.sweep.minimum[j])}, {"max", extreme(r, v.sweep.maximum[j])},
                           {"go_min", filled(texts::sweep_go_minimum, {sweep_result_name(r)})},
                           {"go_max", filled(texts::sweep_go_maximum, {sweep_result_name(r)})}});
    }
    out["results"] = results;
    out["unit"] = std::string(sweep_parameter_unit(v.range.over));
    nlohmann::json parts = nlohmann::json::array();
    if (!v.stale && !v.sweep.points.empty()) {
        try {
            for (const PicturePart& p : describe_sweep(state, v.sweep, v.mark, v.reference ? &*v.reference : nullptr))
                parts.push_back({{"key", p.key}, {"text", p.text}});
        } catch (const Fault&) {
            parts.clear();
        }
    }
    if (parts.empty()) parts.push_back({{"key", "incomplete"}, {"text", texts::access_incomplete}});
    out["parts"] = parts;
    return kept(out.dump());
}

// The point a column of the picture stands for (the view's resolution), −1 without points.
EMSCRIPTEN_KEEPALIVE double lumira_sweep_point_at(int x)
{
    const SweepPanel& v = sweep_panel();
    if (v.sweep.points.empty()) return -1;
    return static_cast<double>(sweep_point_at(sweep_layout({}, static_cast<int>(v.sweep.results.size())), v.sweep, x));
}

// Point k's parameter as the decimal a field takes (k clamped to the range), "" without points.
EMSCRIPTEN_KEEPALIVE const char* lumira_sweep_point_text(double k)
{
    const SweepPanel& v = sweep_panel();
    if (v.sweep.points.empty()) return "";
    const long long last = static_cast<long long>(v.sweep.points.size()) - 1;
    return v.sweep.points[static_cast<std::size_t>(std::clamp(static_cast<long long>(k), 0LL, last))].text.c_str();
}

// The points as CSV (form 0 for a spreadsheet in the language shown, 1 exactly) or JSON (2),
// of the state they were computed for.
EMSCRIPTEN_KEEPALIVE const char* lumira_sweep_points(int form)
{
    const SweepPanel& v = sweep_panel();
    if (v.sweep.points.empty()) return "";
    if (form == 2) return kept(sweep_json(v.sweep.range, v.sweep.results, v.swept, v.swept_drive));
    return kept(sweep_csv(v.sweep.range, v.sweep.results, v.swept, v.swept_drive,
                          form == 1 ? CsvForm::machine : CsvForm::spreadsheet));
}

// The picture as SVG, as on the desktop.
EMSCRIPTEN_KEEPALIVE const char* lumira_sweep_svg()
{
    const SweepPanel& v = sweep_panel();
    if (v.sweep.points.empty()) return "";
    SvgCanvas svg(sweep_width, sweep_height, [](std::string_view s) {
        return js_sweep_measure(s.data(), static_cast<int>(s.size()));
    });
    svg.set_title(texts::sweep_title);
    try {
        draw_sweep(svg, sweep_colours(the_page().program().state()), v.sweep, v.mark, {},
                   v.reference ? &*v.reference : nullptr);
    } catch (const Fault&) {
        return "";
    }
    return kept(svg.str());
}

}
