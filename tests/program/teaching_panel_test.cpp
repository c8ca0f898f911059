// The panel of the teaching mode as both shells show it: questions with units, marks in words,
// the score, the solutions once solved, and a clean panel for a new exercise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/recording_canvas.h"
#include "exercise/answer_check.h"
#include "fake_shell.h"
#include "language/catalogue.h"
#include "language/texts.h"
#include "model/number_format.h"
#include "program/program.h"
#include "program/teaching_panel.h"

namespace lumira {
namespace {

using test::FakeShell;

struct Panel : ::testing::Test {
    FakeShell shell;
    RecordingCanvas canvas;
    Program program{shell, canvas};
    TeachingPanel panel;

    void SetUp() override
    {
        set_language("de");
        program.start();
        program.toggle_teaching();
        panel.follow(program);
        shell.boxes.clear();
    }
    void TearDown() override { set_language("de"); }

    // The k-th solution's value as a student types it: eight digits, a decimal comma.
    std::string typed_solution(std::size_t k) const
    {
        exercise::Variant v;
        v.params = program.state().model;
        v.drive_item = program.state().drive_item;
        std::string s = format_round_trip(exercise::solve(v, exercise::teaching_questions()).at(k).value);
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    }
};

TEST_F(Panel, QuestionsCarryTheirUnitsAndNothingIsMarkedOrSolvedAtFirst)
{
    const TeachingView v = panel.view(program);
    EXPECT_TRUE(v.on);
    EXPECT_FALSE(v.solved);
    ASSERT_EQ(v.rows.size(), exercise::teaching_questions().size());
    EXPECT_EQ(v.rows[0].key, "Ieff");
    EXPECT_EQ(v.rows[0].label, "Effektivwert von i ( t ) in A");
    EXPECT_EQ(v.rows.back().key, "b1");
    for (const TeachingRow& r : v.rows) {
        EXPECT_TRUE(r.mark.empty() && r.verdict.empty() && r.solution.empty()) << r.key;
        EXPECT_EQ(r.label.find("%1"), std::string::npos) << r.label;
        EXPECT_EQ(r.label.find("%2"), std::string::npos) << r.label;
    }
    EXPECT_TRUE(v.score.empty());
}

TEST_F(Panel, ACheckMarksEveryAnswerInWordsAndCountsTheRightOnes)
{
    panel.check(program, {typed_solution(0), "-" + typed_solution(1), "zwölf"});
    const TeachingView v = panel.view(program);
    const std::pair<const char*, const char*> expected[] = {
        {"✓ richtig", "right"}, {"✗ falsch", "wrong"}, {"nicht lesbar", "unreadable"}, {"keine Angabe", "empty"}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(v.rows[k].mark, expected[k].first) << k;
        EXPECT_EQ(v.rows[k].verdict, expected[k].second) << k;
        EXPECT_TRUE(v.rows[k].solution.empty()) << "a check shows no solution";
    }
    EXPECT_EQ(v.score, "1 von 8 richtig.");
    EXPECT_TRUE(shell.boxes.empty());
}

TEST_F(Panel, SolvedTheSolutionsShowBesideTheMarksUntilANewExercise)
{
    panel.check(program, {typed_solution(0)});
    program.solve_teaching();
    EXPECT_FALSE(panel.follow(program));  // the same exercise: answers stay
    TeachingView v = panel.view(program);
    EXPECT_TRUE(v.solved);
    EXPECT_EQ(v.rows[0].solution, "Lösung: " + format_e5(program.state().fourier.i_eff) + " A");
    EXPECT_EQ(v.rows[0].mark, "✓ richtig");
    for (const TeachingRow& r : v.rows) EXPECT_FALSE(r.solution.empty()) << r.key;

    // A changed value is a new exercise: the shell clears the answers, marks and solutions go.
    ASSERT_EQ(program.check_input(Field::u1, "6"), EntryOutcome::accepted);
    EXPECT_TRUE(panel.follow(program));
    v = panel.view(program);
    EXPECT_FALSE(v.solved);
    for (const TeachingRow& r : v.rows) EXPECT_TRUE(r.mark.empty() && r.solution.empty()) << r.key;
    EXPECT_TRUE(v.score.empty());
}

// A state whose analysis faults has no solutions: the general error report, and no marks.
TEST_F(Panel, ACheckOfAFaultingStateMarksNothing)
{
    panel.check(program, {typed_solution(0)});
    // U1 has no upper limit: stored, and the analysis overflows.
    program.handle([&] { program.check_input(Field::u1, "1e2467"); });
    panel.follow(program);
    shell.boxes.clear();
    panel.check(program, {"1"});
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].title, "lumira");
    const TeachingView v = panel.view(program);
    for (const TeachingRow& r : v.rows) EXPECT_TRUE(r.mark.empty()) << r.key;
    EXPECT_TRUE(v.score.empty());
}

// A sheet's questions within its tolerance, as the page asks them in a learning platform: the
// rows, the marks and the intro follow; the marks of the questions before are gone.
TEST_F(Panel, ASheetsQuestionsAreAskedWithinItsTolerance)
{
    panel.check(program, {typed_solution(0)});
    std::string bad;
    panel.ask(*exercise::parse_questions("A2,Ieff", bad), 0.025L);
    TeachingView v = panel.view(program);
    ASSERT_EQ(v.rows.size(), 2u);
    EXPECT_EQ(v.rows[0].key, "A2");
    EXPECT_EQ(v.rows[0].label, "Amplitude A[2] in A");
    EXPECT_TRUE(v.rows[1].mark.empty() && v.score.empty());
    EXPECT_NE(v.intro.find("bis 2,5 % neben der Lösung"), std::string::npos) << v.intro;
    EXPECT_EQ(v.intro.find("%1"), std::string::npos) << v.intro;

    // 2 % off: right within 2.5 %, wrong within the mode's own 1 %.
    const std::string off = format_round_trip(program.state().fourier.i_eff * 1.02L);
    panel.check(program, {"", off});
    EXPECT_EQ(panel.view(program).rows[1].verdict, "right");
    EXPECT_EQ(panel.view(program).score, "1 von 2 richtig.");
    panel.ask(exercise::teaching_questions(), exercise::teaching_tolerance);
    panel.check(program, {off});
    v = panel.view(program);
    EXPECT_EQ(v.rows[0].verdict, "wrong");
    EXPECT_EQ(v.intro, texts::teaching_intro.str());
}

TEST_F(Panel, TheViewReadsInTheLanguageChosenNow)
{
    panel.check(program, {typed_solution(0)});
    set_language("en");
    const TeachingView v = panel.view(program);
    EXPECT_EQ(v.rows[0].label.find("Effektivwert"), std::string::npos) << v.rows[0].label;
    EXPECT_EQ(v.rows[0].mark.find("richtig"), std::string::npos) << v.rows[0].mark;
    EXPECT_EQ(v.score.find("von"), std::string::npos) << v.score;
}

}  // namespace
}  // namespace lumira
