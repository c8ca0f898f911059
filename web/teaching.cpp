// The page's handlers of the teaching mode "Erst rechnen, dann prüfen" (F6): the mode and what
// it hides are the core's (Program::toggle_teaching, solve_teaching), the check of the answers
// is exercise/answer_check.h's; teaching.js shows the panel with the questions and the marks.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "exercise/answer_check.h"
#include "model/texts.h"
#include "page.h"

using namespace lumira;
using namespace lumira::web;

namespace {

const std::vector<exercise::Question>& asked()
{
    static const std::vector<exercise::Question> questions = exercise::teaching_questions();
    return questions;
}

std::string filled(std::string text, const std::vector<std::string>& values)
{
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::string mark = "%" + std::to_string(k + 1);
        if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), values[k]);
    }
    return text;
}

std::string trimmed(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

const char* kept(std::string s)
{
    static std::string out;
    out = std::move(s);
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

// "Auflösen": the picture whole again.
EMSCRIPTEN_KEEPALIVE void lumira_teaching_solve() { the_page().program().solve_teaching(); }

// The mode now, with the panel's texts in the language chosen now: {"on", "solved", "exercise",
// "texts": {…}, "questions": [{"key", "label"}], "solutions": [{"text"}] (once solved, for a
// complete picture)}.
EMSCRIPTEN_KEEPALIVE const char* lumira_teaching_json()
{
    Program& program = the_page().program();
    const ProgramState& s = program.state();
    nlohmann::json questions = nlohmann::json::array(), solutions = nlohmann::json::array();
    exercise::Variant v;
    v.params = s.model;
    v.drive_item = s.drive_item;
    const std::vector<exercise::Solution> units = exercise::solve(exercise::Variant{}, asked());
    for (std::size_t k = 0; k < asked().size(); ++k)
        questions.push_back({{"key", exercise::question_key(asked()[k])},
                             {"label", filled(std::string(texts::teaching_in_unit),
                                              {exercise::question_label(asked()[k]), units[k].unit})}});
    if (s.teaching.on && s.teaching.solved && program.picture_complete())
        for (const exercise::Solution& x : exercise::solve(v, asked()))
            solutions.push_back({{"text", filled(std::string(texts::teaching_solution), {trimmed(x.text), x.unit})}});
    const nlohmann::json texts_ = {{"title", texts::teaching_title.str()}, {"intro", texts::teaching_intro.str()},
                                   {"check", texts::teaching_check.str()}, {"solve", texts::teaching_solve.str()},
                                   {"close", texts::web_close.str()}};
    return kept(nlohmann::json{{"on", s.teaching.on},
                               {"solved", s.teaching.solved},
                               {"exercise", s.teaching.exercise},
                               {"texts", texts_},
                               {"questions", questions},
                               {"solutions", solutions}}
                    .dump());
}

// "Prüfen": the answers (a JSON array of the typed texts, in the order of the questions) to
// {"marks": [{"verdict": "right|wrong|unreadable|empty", "text"}], "score"}; {} when the
// analysis faults (the general error report is shown).
EMSCRIPTEN_KEEPALIVE const char* lumira_teaching_check(const char* answers)
{
    Program& program = the_page().program();
    std::vector<std::string> typed;
    const nlohmann::json list = nlohmann::json::parse(answers, nullptr, false);
    if (list.is_array())
        for (const auto& a : list) typed.push_back(a.is_string() ? a.get<std::string>() : std::string());
    std::vector<exercise::CheckedAnswer> checked;
    program.handle([&] {
        checked = exercise::check_answers(program.state().model, program.state().drive_item, asked(), typed);
    });
    if (checked.empty()) return kept("{}");
    static const char* const names[] = {"empty", "unreadable", "right", "wrong"};
    nlohmann::json marks = nlohmann::json::array();
    int right = 0;
    for (const exercise::CheckedAnswer& a : checked) {
        marks.push_back({{"verdict", names[static_cast<int>(a.verdict)]}, {"text", exercise::verdict_text(a.verdict)}});
        if (a.verdict == exercise::Verdict::right) ++right;
    }
    return kept(nlohmann::json{{"marks", marks},
                               {"score", filled(std::string(texts::teaching_score),
                                                {std::to_string(right), std::to_string(checked.size())})}}
                    .dump());
}

}
