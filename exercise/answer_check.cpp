#include "answer_check.h"

#include "model/entry_check.h"
#include "language/texts.h"

namespace lumira::exercise {

namespace {

constexpr long double panel_digit = 0.01L;       // the last digit of % and degrees in the panels

Real floor_of(const Question& q, Real i_eff, Real s_app, Real share)
{
    using K = Question::Kind;
    switch (q.kind) {
    case K::a:
    case K::b:
    case K::amp:
    case K::i_eff:
    case K::dc: return abs(i_eff) * share;
    case K::s:
    case K::p:
    case K::q: return abs(s_app) * share;
    case K::dist:
    case K::phi: return Real(panel_digit);
    }
    return Real(0);
}

}  // namespace

std::vector<Question> teaching_questions()
{
    std::vector<Question> q = default_questions();
    q.push_back({Question::Kind::a, 1});
    q.push_back({Question::Kind::b, 1});
    return q;
}

bool within_tolerance(Real value, Real expected, Real floor, Real share)
{
    Real allowed = abs(expected) * share;
    if (allowed < floor) allowed = floor;
    try {
        return abs(value - expected) <= allowed;
    } catch (const Fault&) {  // a difference beyond the range: as far off as can be
        return false;
    }
}

std::vector<CheckedAnswer> check_answers(const Params& params, int drive_item, const std::vector<Question>& questions,
                                         const std::vector<std::string>& typed, Real tolerance)
{
    Variant v;
    v.params = params;
    v.drive_item = drive_item;
    const std::vector<Solution> references = solve(v, {{Question::Kind::i_eff, 0}, {Question::Kind::s, 0}});
    const std::vector<Solution> solutions = solve(v, questions);
    std::vector<CheckedAnswer> out;
    for (std::size_t k = 0; k < questions.size(); ++k) {
        CheckedAnswer a{Verdict::empty, solutions[k]};
        const std::string_view text = k < typed.size() ? std::string_view(typed[k]) : std::string_view();
        if (text.find_first_not_of(' ') != std::string_view::npos) {
            const std::optional<Real> value = read_number(text);
            if (!value)
                a.verdict = Verdict::unreadable;
            else
                a.verdict = within_tolerance(*value, a.solution.value,
                                             floor_of(questions[k], references[0].value, references[1].value, tolerance),
                                             tolerance)
                                ? Verdict::right
                                : Verdict::wrong;
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::string verdict_text(Verdict v)
{
    switch (v) {
    case Verdict::empty: return std::string(texts::teaching_empty);
    case Verdict::unreadable: return std::string(texts::teaching_unreadable);
    case Verdict::right: return std::string(texts::teaching_right);
    case Verdict::wrong: return std::string(texts::teaching_wrong);
    }
    return {};
}

}  // namespace lumira::exercise
