// The fields' focus rules that the window and the page both follow.
#include "program/entry_focus.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

using entry_focus::Leaving;
using entry_focus::Move;

TEST(EntryFocus, OnlyTheUsersLeavingWhileNothingHoldsTheInputChecksTheField)
{
    struct Case {
        Leaving how;
        bool busy, checks;
    };
    for (const Case& c : {Case{Leaving::by_user, false, true}, Case{Leaving::by_user, true, false},
                          Case{Leaving::other_window, false, false}, Case{Leaving::popup, false, false},
                          Case{Leaving::by_shell, false, false}, Case{Leaving::by_shell, true, false}})
        EXPECT_EQ(entry_focus::checks(c.how, c.busy), c.checks) << static_cast<int>(c.how) << ' ' << c.busy;
}

TEST(EntryFocus, EnterStepsOnAndARefusalOrAFaultPutsTheFocusBack)
{
    EXPECT_EQ(entry_focus::tab_step(entry_focus::after_enter()), 1);
    EXPECT_EQ(entry_focus::after_check(EntryOutcome::accepted), Move::stay);
    EXPECT_EQ(entry_focus::after_check(EntryOutcome::refused), Move::into_field);
    EXPECT_EQ(entry_focus::after_check(EntryOutcome::fault), Move::into_field);
}

TEST(EntryFocus, AClickIntoTheFocusedFieldStepsOnAndBackUnlessTheCheckKeptItOrABoxCame)
{
    EXPECT_TRUE(entry_focus::click_steps(false, true));
    EXPECT_FALSE(entry_focus::click_steps(true, true));    // a check or a box holds the input
    EXPECT_FALSE(entry_focus::click_steps(false, false));  // a refusal elsewhere took the focus there
    EXPECT_EQ(entry_focus::tab_step(entry_focus::after_click_step(false, false)), -1);
    EXPECT_EQ(entry_focus::after_click_step(true, false), Move::stay);  // stepping back would check it twice
    EXPECT_EQ(entry_focus::after_click_step(false, true), Move::stay);
    EXPECT_EQ(entry_focus::tab_step(Move::stay), 0);
    EXPECT_EQ(entry_focus::tab_step(Move::into_field), 0);
}

}  // namespace
}  // namespace lumira
