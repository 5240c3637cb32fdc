// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace sumivex {

// The ranges and rules of the sheet's choices, each said once: the window's controls, the
// settings files, the class sets and the drawing all take them from here.

// The problem counts a sheet may be chosen with, three problems a row.
inline constexpr std::array<int32_t, 4> kProblemCounts = {9, 12, 15, 18};
// The most problems a sheet holds (the largest count).
inline constexpr int32_t kMaxSheetProblems = kProblemCounts.back();

// Whether `count` is one of kProblemCounts.
constexpr bool IsProblemCount(int32_t count) {
    for (int32_t chosen : kProblemCounts)
        if (chosen == count) return true;
    return false;
}

// The bounds of an operand's digit at one place.
inline constexpr int32_t kMinDigit = 0;
inline constexpr int32_t kMaxDigit = 9;

// The fewest problems a sheet is shown or printed with: a preview of fewer shows nothing, and
// a class set whose sheets would hold fewer is refused.
inline constexpr int32_t kMinSheetProblems = 4;

// The left margin of the problems, in sheet units: 1 to 70, and 15 for anything else.
inline constexpr int32_t kMinLeftMargin = 1;
inline constexpr int32_t kMaxLeftMargin = 70;
inline constexpr int32_t kDefaultLeftMargin = 15;
constexpr int32_t LeftMarginFor(int32_t typed) {
    return typed >= kMinLeftMargin && typed <= kMaxLeftMargin ? typed : kDefaultLeftMargin;
}

// The width of the answer grid's lines in device pixels: 1 to 4, and 1 for anything else.
inline constexpr int32_t kMinLineWidth = 1;
inline constexpr int32_t kMaxLineWidth = 4;
inline constexpr int32_t kDefaultLineWidth = 1;
constexpr int32_t LineWidthFor(int32_t typed) {
    return typed >= kMinLineWidth && typed <= kMaxLineWidth ? typed : kDefaultLineWidth;
}

}  // namespace sumivex
