#include "teaching_panel.h"

#include "exercise/variant.h"
#include "language/filled.h"
#include "language/number_style.h"
#include "language/texts.h"
#include "program/program.h"

namespace lumira {

namespace {

std::string_view verdict_name(exercise::Verdict v)
{
    switch (v) {
    case exercise::Verdict::right: return "right";
    case exercise::Verdict::wrong: return "wrong";
    case exercise::Verdict::unreadable: return "unreadable";
    case exercise::Verdict::empty: break;
    }
    return "empty";
}

// A mark says its verdict in words; the sign (and the shell's colour) only repeat it.
std::string mark_text(exercise::Verdict v)
{
    const std::string words = exercise::verdict_text(v);
    switch (v) {
    case exercise::Verdict::right: return "✓ " + words;
    case exercise::Verdict::wrong: return "✗ " + words;
    default: return words;
    }
}

std::string trimmed(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

}  // namespace

TeachingPanel::TeachingPanel() { ask(exercise::teaching_questions(), exercise::teaching_tolerance); }

void TeachingPanel::ask(std::vector<exercise::Question> questions, Real tolerance)
{
    questions_ = std::move(questions);
    tolerance_ = tolerance;
    units_.clear();
    for (const exercise::Solution& s : exercise::solve(exercise::Variant{}, questions_)) units_.push_back(s.unit);
    checked_.clear();
    solutions_.clear();
}

bool TeachingPanel::follow(const Program& program)
{
    const Teaching& t = program.state().teaching;
    const bool new_exercise = t.exercise != exercise_;
    if (new_exercise) {  // the old marks are no answer to the state asked about now
        exercise_ = t.exercise;
        checked_.clear();
        solutions_.clear();
    }
    if (t.on && t.solved && solutions_.empty() && program.picture_complete()) {
        exercise::Variant v;
        v.params = program.state().model;
        v.drive_item = program.state().drive_item;
        solutions_ = exercise::solve(v, questions_);
    }
    return new_exercise;
}

void TeachingPanel::check(Program& program, const std::vector<std::string>& typed)
{
    const ProgramState& s = program.state();
    checked_.clear();
    program.handle([&] { checked_ = exercise::check_answers(s.model, s.drive_item, questions_, typed, tolerance_); });
}

TeachingView TeachingPanel::view(const Program& program) const
{
    TeachingView v;
    v.on = program.state().teaching.on;
    v.solved = program.state().teaching.solved;
    v.title = texts::teaching_title.str();
    if (tolerance_ == Real(exercise::teaching_tolerance)) {
        v.intro = texts::teaching_intro.str();
    } else {
        const std::string percent = exercise::nice_text(tolerance_ * 100, 6);
        v.intro = filled(texts::teaching_intro_tolerance,
                         {format_in_notation(percent, paper_notation(), TrailingZeros::drop)});
    }
    v.check = texts::teaching_check.str();
    v.solve = texts::teaching_solve.str();
    v.close = texts::web_close.str();
    int right = 0;
    for (std::size_t k = 0; k < questions_.size(); ++k) {
        TeachingRow r;
        r.key = exercise::question_key(questions_[k]);
        r.label = filled(texts::teaching_in_unit, {exercise::question_label(questions_[k]), units_[k]});
        if (k < checked_.size()) {
            r.mark = mark_text(checked_[k].verdict);
            r.verdict = verdict_name(checked_[k].verdict);
            if (checked_[k].verdict == exercise::Verdict::right) ++right;
        }
        if (k < solutions_.size())
            r.solution = filled(texts::teaching_solution, {trimmed(solutions_[k].text), solutions_[k].unit});
        v.rows.push_back(std::move(r));
    }
    if (!checked_.empty())
        v.score = filled(texts::teaching_score, {std::to_string(right), std::to_string(questions_.size())});
    return v;
}

}  // namespace lumira
