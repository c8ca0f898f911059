// The teaching mode's check: typed texts read as the fields read numbers, the 1 % tolerance and
// its floors for values near zero.
#include <gtest/gtest.h>

#include <cstdio>

#include "exercise/answer_check.h"

namespace {

using namespace lumira;
using namespace lumira::exercise;

// `v` as a student might type it: ten digits, a comma for the point.
std::string typed(Real v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10Lg", v.value());
    std::string s(buf);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

Verdict verdict_of(const Params& p, int drive, const Question& q, const std::string& text)
{
    return check_answers(p, drive, {q}, {text}).at(0).verdict;
}

TEST(AnswerCheck, ToleranceIsOnePercentWithAFloor)
{
    const struct {
        long double value, expected, floor;
        bool right;
    } cases[] = {
        {100.0L, 100.0L, 0.0L, true},       {100.99L, 100.0L, 0.0L, true},    {101.01L, 100.0L, 0.0L, false},
        {99.01L, 100.0L, 0.0L, true},       {98.99L, 100.0L, 0.0L, false},    {-100.9L, -100.0L, 0.0L, true},
        {100.0L, -100.0L, 0.0L, false},     {0.0L, 0.0L, 0.0L, true},         {1e-30L, 0.0L, 0.0L, false},
        {0.004L, 0.0L, 0.005L, true},       {-0.006L, 0.0L, 0.005L, false},   {100.5L, 100.0L, 2.0L, true},
        {1e4000L, -1e4932L, 0.0L, false},   {-1e4932L, 1e4932L, 0.0L, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " for " << c.expected << ", floor " << c.floor);
        EXPECT_EQ(within_tolerance(c.value, c.expected, c.floor), c.right);
    }
}

// A sheet's own tolerance (a learning platform's package) widens or narrows the share and the
// floors near zero alike; the teaching mode's 1 % is the default.
TEST(AnswerCheck, ASheetsToleranceReplacesTheOnePercent)
{
    const Params p;
    const Question i_eff{Question::Kind::i_eff, 0}, a1{Question::Kind::a, 1};
    const Real rms = check_answers(p, 0, {i_eff}, {""}).at(0).solution.value;
    const struct {
        Question q;
        Real value;
        long double tolerance;
        Verdict verdict;
    } cases[] = {
        {i_eff, rms * 1.015L, 0.01L, Verdict::wrong},  {i_eff, rms * 1.015L, 0.02L, Verdict::right},
        {i_eff, rms * 1.005L, 0.0L, Verdict::wrong},   {i_eff, rms * 1.005L, 0.01L, Verdict::right},
        // a[1] is 0 for a sine: its floor is the share of the Effektivwert.
        {a1, rms * 0.015L, 0.01L, Verdict::wrong},     {a1, rms * 0.015L, 0.02L, Verdict::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << question_key(c.q) << " " << c.value.value() << " within " << c.tolerance);
        EXPECT_EQ(check_answers(p, 0, {c.q}, {typed(c.value)}, c.tolerance).at(0).verdict, c.verdict);
    }
    EXPECT_EQ(check_answers(p, 0, {i_eff}, {typed(rms * 1.015L)}).at(0).verdict, Verdict::wrong);
}

// Every question of the mode for the default state: the solution as typed, 0.9 % and 1.1 % off.
TEST(AnswerCheck, EveryQuestionOfTheDefaultState)
{
    const Params p;
    const std::vector<Question> qs = teaching_questions();
    ASSERT_EQ(qs.size(), 8u);
    EXPECT_EQ(question_key(qs[6]), "a1");
    EXPECT_EQ(question_key(qs[7]), "b1");
    for (int drive : {0, 1}) {
        std::vector<std::string> exact, near, far;
        Variant v;
        v.params = p;
        v.drive_item = drive;
        const std::vector<Solution> s = solve(v, qs);
        for (const Solution& x : s) {
            exact.push_back(typed(x.value));
            near.push_back(typed(x.value * 1.009L));
            far.push_back(typed(x.value * 1.011L));
        }
        const auto a = check_answers(p, drive, qs, exact), b = check_answers(p, drive, qs, near),
                   c = check_answers(p, drive, qs, far);
        for (std::size_t k = 0; k < qs.size(); ++k) {
            SCOPED_TRACE(question_key(qs[k]) + " drive " + std::to_string(drive) + ": " + s[k].text);
            EXPECT_EQ(a[k].solution.text, s[k].text);
            EXPECT_EQ(a[k].verdict, Verdict::right);
            EXPECT_EQ(b[k].verdict, Verdict::right);
            // A value below its floor (1 % of Ieff for currents, of S for powers) is not held
            // to 1 % of itself.
            const bool current = k == 0 || k == 1 || k >= 6, power = k >= 3 && k <= 5;
            const Real floor = current ? s[0].value * 0.01L : power ? s[3].value * 0.01L : Real(0.01L);
            EXPECT_EQ(c[k].verdict, abs(s[k].value) * 0.011L <= floor ? Verdict::right : Verdict::wrong);
        }
    }
}

// The texts as the fields take them; what is no number is marked as such, not as wrong.
TEST(AnswerCheck, TypedTextsAreReadAsTheFieldsReadThem)
{
    const Params p;
    const Question dc{Question::Kind::dc, 0};
    const Real i0 = check_answers(p, 0, {dc}, {""}).at(0).solution.value;
    const std::string point = typed(i0);
    std::string comma_free = point;
    for (char& c : comma_free)
        if (c == ',') c = '.';
    const struct {
        std::string text;
        Verdict verdict;
    } cases[] = {
        {point, Verdict::right},
        {comma_free, Verdict::right},
        {"  " + point + "  ", Verdict::right},
        {"", Verdict::empty},
        {"   ", Verdict::empty},
        {"abc", Verdict::unreadable},
        {point + "A", Verdict::unreadable},
        {"1,2,3", Verdict::unreadable},
        {"5/0", Verdict::unreadable},
        {"0:0", Verdict::unreadable},
        {"1e99999", Verdict::unreadable},
        {"-" + point, Verdict::wrong},
        {"1/3", Verdict::wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(verdict_of(p, 0, dc, c.text), c.verdict);
    }
    // A fraction is read as the fields read it: 1/300 against a solution of 1/300.
    Params third;
    third.c0 = 1.0L / 300.0L;
    third.c1 = third.c2 = third.c3 = third.c4 = 0.0L;
    EXPECT_EQ(verdict_of(third, 0, dc, "1/300"), Verdict::right);
    EXPECT_EQ(verdict_of(third, 0, dc, "1:290"), Verdict::wrong);
    // Fewer texts than questions: the rest is unanswered.
    EXPECT_EQ(check_answers(p, 0, teaching_questions(), {point}).back().verdict, Verdict::empty);
}

// Values that are zero: Q and a[1] of a resistor driven by a sine, an undefined distortion factor.
TEST(AnswerCheck, ValuesNearZeroHaveAFloor)
{
    Params linear;
    linear.u0 = linear.c0 = linear.c2 = linear.c3 = linear.c4 = 0.0L;
    const std::vector<Question> qs = {{Question::Kind::q, 0}, {Question::Kind::a, 1}, {Question::Kind::s, 0},
                                      {Question::Kind::i_eff, 0}};
    const auto s = check_answers(linear, 0, qs, {});
    const Real s_app = s[2].solution.value, i_eff = s[3].solution.value;
    ASSERT_GT(s_app, Real(0));
    ASSERT_TRUE(s[0].solution.value == Real(0) && s[1].solution.value == Real(0));
    const struct {
        std::size_t question;
        Real value;
        Verdict verdict;
    } cases[] = {
        {0, 0.0L, Verdict::right},           {0, s_app * 0.009L, Verdict::right}, {0, -s_app * 0.009L, Verdict::right},
        {0, s_app * 0.011L, Verdict::wrong}, {1, i_eff * 0.009L, Verdict::right}, {1, i_eff * 0.011L, Verdict::wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(question_key(qs[c.question]) + " = " + typed(c.value));
        EXPECT_EQ(verdict_of(linear, 0, qs[c.question], typed(c.value)), c.verdict);
    }
    // No AC content: the panels say "nicht definiert", asked as 0 % within the panel's last digit.
    Params constant;
    constant.c1 = constant.c2 = constant.c3 = constant.c4 = 0.0L;
    const Question k{Question::Kind::dist, 0};
    EXPECT_EQ(verdict_of(constant, 0, k, "0"), Verdict::right);
    EXPECT_EQ(verdict_of(constant, 0, k, "0,01"), Verdict::right);
    EXPECT_EQ(verdict_of(constant, 0, k, "0,02"), Verdict::wrong);
}

}  // namespace
