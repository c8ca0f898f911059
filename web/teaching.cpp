// The page's handlers of the teaching mode "Erst rechnen, dann prüfen" (F6): the mode and what
// it hides are the core's (Program::toggle_teaching, solve_teaching), the panel's questions,
// marks, score and solutions are program/teaching_panel.h's; teaching.js shows them.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "exercise/sheets.h"
#include "page.h"
#include "program/teaching_panel.h"

using namespace lumira;
using namespace lumira::web;

namespace {

TeachingPanel& the_panel()
{
    static TeachingPanel panel;
    return panel;
}

// The panel's view as JSON: {"on", "solved", "texts": {…}, "rows": [{"key", "label", "mark",
// "verdict", "solution"}], "score"}, and what else is asked.
const char* view_json(nlohmann::json extra = nlohmann::json::object())
{
    const TeachingView v = the_panel().view(the_page().program());
    nlohmann::json rows = nlohmann::json::array();
    for (const TeachingRow& r : v.rows)
        rows.push_back({{"key", r.key}, {"label", r.label}, {"mark", r.mark}, {"verdict", r.verdict},
                        {"solution", r.solution}});
    extra["on"] = v.on;
    extra["solved"] = v.solved;
    extra["texts"] = {{"title", v.title}, {"intro", v.intro}, {"check", v.check}, {"solve", v.solve}, {"close", v.close}};
    extra["rows"] = rows;
    extra["score"] = v.score;
    static std::string out;
    out = extra.dump();
    return out.c_str();
}

}  // namespace

extern "C" {

// F6: the mode on or off, redrawn. 1 on now, 0 off.
EMSCRIPTEN_KEEPALIVE int lumira_teaching_toggle()
{
    Program& program = the_page().program();
    program.toggle_teaching();
    return program.state().teaching.on ? 1 : 0;
}

// Whether the mode is on (an exercise's link turns it on before the script asks).
EMSCRIPTEN_KEEPALIVE int lumira_teaching_on() { return the_page().program().state().teaching.on ? 1 : 0; }

// "Auflösen": the picture whole again.
EMSCRIPTEN_KEEPALIVE void lumira_teaching_solve() { the_page().program().solve_teaching(); }

// After every picture: the view, with "new_exercise" true when the typed answers belong to a
// state no longer asked about (the script clears them).
EMSCRIPTEN_KEEPALIVE const char* lumira_teaching_follow()
{
    const bool fresh = the_panel().follow(the_page().program());
    return view_json({{"new_exercise", fresh}});
}

// The view in the language chosen now.
EMSCRIPTEN_KEEPALIVE const char* lumira_teaching_view() { return view_json(); }

// What the panel asks from now on: {"questions": ["Ieff", "a2", …], "tolerance_percent": 1}, a
// sheet's in a learning platform. 1, or 0 (nothing changes) for an unknown question or no list.
EMSCRIPTEN_KEEPALIVE int lumira_teaching_ask(const char* request)
{
    const nlohmann::json r = nlohmann::json::parse(request, nullptr, false);
    if (!r.is_object() || !r.contains("questions") || !r["questions"].is_array() || r["questions"].empty()) return 0;
    std::string list;
    for (const auto& q : r["questions"]) {
        if (!q.is_string()) return 0;
        list += (list.empty() ? "" : ",") + q.get<std::string>();
    }
    std::string bad;
    std::optional<std::vector<exercise::Question>> questions = exercise::parse_questions(list, bad);
    const double percent = r.value("tolerance_percent", 1.0);
    if (!questions || !(percent >= 0 && percent <= 100)) return 0;
    the_panel().ask(std::move(*questions), Real(static_cast<long double>(percent) / 100.0L));
    return 1;
}

// "Prüfen": the answers (a JSON array of the typed texts, in the order of the questions) marked;
// the view. A state whose analysis faults gets the general error report and no marks.
EMSCRIPTEN_KEEPALIVE const char* lumira_teaching_check(const char* answers)
{
    std::vector<std::string> typed;
    const nlohmann::json list = nlohmann::json::parse(answers, nullptr, false);
    if (list.is_array())
        for (const auto& a : list) typed.push_back(a.is_string() ? a.get<std::string>() : std::string());
    the_panel().check(the_page().program(), typed);
    return view_json();
}

}
