// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <exception>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sumivex::testing {

// Where a run of actions failed first: the action's index (-1 when it did not fail) and the
// line and message of the first failed check.
struct RunFailure {
    int action = -1;
    int line = 0;
    std::string message;
};

// Runs `actions` one by one through the Run(action) of a fresh session that `makeSession`
// returns (a std::unique_ptr or alike), with the failures collected instead of reported; stops
// at the first action that fails.
template <typename MakeSession, typename Action>
RunFailure Replay(const MakeSession& makeSession, const std::vector<Action>& actions) {
    RunFailure failure;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        auto session = makeSession();
        for (size_t i = 0; i < actions.size() && results.size() == 0; ++i) {
            try {
                session->Run(actions[i]);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            if (results.size() > 0) failure.action = static_cast<int>(i);
        }
    }
    if (results.size() > 0) {
        failure.line = results.GetTestPartResult(0).line_number();
        failure.message = results.GetTestPartResult(0).message();
    }
    return failure;
}

// A shorter sequence that fails at the same check as `actions` did with `failure`, found within
// `budget` by leaving out ever smaller runs of actions while the failure stays; `replay` runs a
// sequence as Replay does, and `failure` becomes the shorter sequence's.
template <typename ReplayRun, typename Action>
std::vector<Action> Shrink(const ReplayRun& replay, std::vector<Action> actions,
                           RunFailure& failure, std::chrono::steady_clock::duration budget) {
    const int line = failure.line;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    size_t parts = 2;
    while (actions.size() > 1 && std::chrono::steady_clock::now() < deadline) {
        const size_t chunk = (actions.size() + parts - 1) / parts;
        bool shortened = false;
        for (size_t start = 0; start < actions.size(); start += chunk) {
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::vector<Action> candidate(actions.begin(),
                                          actions.begin() + static_cast<long>(start));
            candidate.insert(
                candidate.end(),
                actions.begin() + static_cast<long>(std::min(start + chunk, actions.size())),
                actions.end());
            const RunFailure shorter = replay(candidate);
            if (shorter.action >= 0 && shorter.line == line) {
                candidate.resize(static_cast<size_t>(shorter.action) + 1);
                actions = std::move(candidate);
                failure = shorter;
                parts = std::max<size_t>(parts - 1, 2);
                shortened = true;
                break;
            }
        }
        if (!shortened) {
            if (chunk == 1) break;
            parts = std::min(parts * 2, actions.size());
        }
    }
    return actions;
}

// `actions` numbered from 1, one a line, each as its Describe() tells it.
template <typename Action>
std::string Listing(const std::vector<Action>& actions) {
    std::ostringstream out;
    for (size_t i = 0; i < actions.size(); ++i)
        out << "  " << (i + 1) << ". " << actions[i].Describe() << "\n";
    return out.str();
}

}  // namespace sumivex::testing
