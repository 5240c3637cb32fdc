// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The replay of a failing run and its shortening, on a session that fails at a known pair of
// actions.
#include "tests/support/action_replay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace sumivex::testing {
namespace {

using namespace std::chrono_literals;

struct Step {
    int value = 0;
    std::string Describe() const { return "step " + std::to_string(value); }
};

// Fails its check at the first 7 that follows a 3 anywhere before it.
class PickySession {
  public:
    void Run(const Step& step) {
        if (step.value == 3) seenThree_ = true;
        EXPECT_FALSE(seenThree_ && step.value == 7) << "a 7 after a 3";
    }

  private:
    bool seenThree_ = false;
};

RunFailure ReplaySteps(const std::vector<Step>& steps) {
    return Replay([] { return std::make_unique<PickySession>(); }, steps);
}

std::vector<Step> Steps(const std::vector<int>& values) {
    std::vector<Step> steps;
    for (int v : values) steps.push_back({v});
    return steps;
}

TEST(ActionReplayTest, AReplayStopsAtTheFirstFailingActionAndReportsNothing) {
    const RunFailure failure = ReplaySteps(Steps({1, 7, 3, 2, 7, 7, 5}));
    EXPECT_EQ(failure.action, 4);
    EXPECT_GT(failure.line, 0);
    EXPECT_NE(failure.message.find("a 7 after a 3"), std::string::npos) << failure.message;

    const RunFailure none = ReplaySteps(Steps({7, 1, 3, 2}));
    EXPECT_EQ(none.action, -1);
}

TEST(ActionReplayTest, ShrinkingKeepsOnlyTheActionsTheFailureNeeds) {
    const std::vector<Step> steps = Steps({1, 7, 2, 3, 4, 5, 6, 8, 9, 7, 1, 2});
    RunFailure failure = ReplaySteps(steps);
    ASSERT_EQ(failure.action, 9);
    const int line = failure.line;
    const std::vector<Step> shortest = Shrink(ReplaySteps, steps, failure, 30s);
    EXPECT_EQ(Listing(shortest), "  1. step 3\n  2. step 7\n");
    EXPECT_EQ(failure.action, 1);
    EXPECT_EQ(failure.line, line);
}

}  // namespace
}  // namespace sumivex::testing
