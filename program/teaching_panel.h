// The panel of the teaching mode ("Erst rechnen, dann prüfen", F6) as both shells show it: the
// questions with their units, the marks of the last check in words, the score and, once solved,
// the solutions, all in the language chosen now. A shell keeps one panel, lets it follow every
// picture, passes the typed answers to `check` and shows `view()` in its widgets; the mode itself
// and what it hides are Program's (toggle_teaching, solve_teaching).
#pragma once

#include <string>
#include <vector>

#include "exercise/answer_check.h"

namespace lumira {

class Program;

struct TeachingRow {
    std::string key;       // the question's key ("Ieff", "a1"): the answer field's name
    std::string label;     // "Effektivwert in A"
    std::string mark;      // after a check: the verdict in words, "✓ richtig", "✗ falsch", …; else ""
    std::string verdict;   // "right", "wrong", "unreadable", "empty" after a check, else "": its colour
    std::string solution;  // once solved: "Lösung: 1.2345E-002 A"; else ""
};

struct TeachingView {
    bool on = false;
    bool solved = false;
    std::string title, intro, check, solve, close;  // the panel's captions
    std::vector<TeachingRow> rows;
    std::string score;  // after a check: "3 von 8 richtig."; else ""
};

class TeachingPanel {
public:
    TeachingPanel();

    // After every picture. True when another state is asked about now (a new exercise): the
    // marks and solutions of the old one are gone, and the shell clears the typed answers.
    bool follow(const Program& program);
    // "Prüfen": the typed answers in the order of the questions. A state whose analysis faults
    // has no solutions: the general error report says so, and no answer is marked.
    void check(Program& program, const std::vector<std::string>& typed);

    // What is asked from now on and within which relative tolerance (a fraction): a sheet's
    // questions in a learning platform; the marks of the last check are gone.
    void ask(std::vector<exercise::Question> questions, Real tolerance);
    const std::vector<exercise::Question>& questions() const { return questions_; }
    // The marks of the last check, empty before "Prüfen" and for a new exercise.
    const std::vector<exercise::CheckedAnswer>& checked() const { return checked_; }

    TeachingView view(const Program& program) const;
    std::size_t size() const { return questions_.size(); }

private:
    std::vector<exercise::Question> questions_;
    std::vector<std::string> units_;                 // of each question
    std::vector<exercise::CheckedAnswer> checked_;   // the marks, empty before "Prüfen"
    std::vector<exercise::Solution> solutions_;      // once solved, for a complete picture
    Real tolerance_ = exercise::teaching_tolerance;
    int exercise_ = -1;
};

}  // namespace lumira
