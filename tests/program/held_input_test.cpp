// The input held during the construction, as the window and the page both hold and replay it.
#include "program/held_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace lumira {
namespace {

std::vector<std::string> replayed(HeldInput<std::string>& held, bool box_up = false)
{
    std::vector<std::string> out;
    while (const auto e = held.next(box_up)) out.push_back(*e);
    return out;
}

TEST(HeldInput, InputDuringTheRunIsHeldAndHandedOnInOrderAfterIt)
{
    HeldInput<std::string> held;
    EXPECT_FALSE(held.hold("before"));  // no run: the input acts at once
    held.begin();
    EXPECT_TRUE(held.hold("Tab"));
    EXPECT_TRUE(held.hold("click"));
    EXPECT_TRUE(held.hold("F2"));
    EXPECT_FALSE(held.next(false).has_value());  // nothing while the run holds the input
    EXPECT_TRUE(held.take().empty());
    EXPECT_EQ(held.waiting(), 3u);
    held.end();
    EXPECT_EQ(replayed(held), (std::vector<std::string>{"Tab", "click", "F2"}));
    EXPECT_FALSE(held.hold("after"));
}

TEST(HeldInput, StoppingTheRunDropsWhatWasHeldAndHoldsNothingMoreUntilTheNextRun)
{
    HeldInput<std::string> held;
    held.stop();  // no run: nothing to stop
    EXPECT_FALSE(held.stopped());
    held.begin();
    held.hold("Tab");
    held.stop();
    EXPECT_TRUE(held.stopped());
    EXPECT_EQ(held.waiting(), 0u);
    EXPECT_FALSE(held.hold("click"));
    held.end();
    EXPECT_FALSE(held.stopped());
    EXPECT_TRUE(replayed(held).empty());
    held.begin();
    EXPECT_TRUE(held.hold("Enter"));
    held.end();
    EXPECT_EQ(replayed(held), std::vector<std::string>{"Enter"});
}

TEST(HeldInput, ABoxPausesTheReplayAndARunStartedByItHoldsTheRestBehindWhatCameBefore)
{
    HeldInput<std::string> held;
    held.begin();
    for (const char* e : {"1", "Tab", "click B_linien", "x"}) held.hold(e);
    held.end();
    EXPECT_EQ(held.next(false), "1");
    EXPECT_FALSE(held.next(true).has_value());  // the box of the refused "1" is up
    EXPECT_EQ(held.waiting(), 3u);
    EXPECT_EQ(held.next(false), "Tab");
    EXPECT_EQ(held.next(false), "click B_linien");
    held.begin();  // the replayed click starts a run
    EXPECT_FALSE(held.next(false).has_value());
    held.hold("y");
    held.end();
    EXPECT_EQ(replayed(held), (std::vector<std::string>{"x", "y"}));
}

TEST(HeldInput, TakesAllAtOnceWithEventsThatOnlyMove)
{
    HeldInput<std::unique_ptr<int>> held;
    held.begin();
    held.hold(std::make_unique<int>(1));
    held.hold(nullptr);  // a close request
    held.end();
    const std::deque<std::unique_ptr<int>> all = held.take();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(*all[0], 1);
    EXPECT_EQ(all[1], nullptr);
    EXPECT_EQ(held.waiting(), 0u);
}

}  // namespace
}  // namespace lumira
