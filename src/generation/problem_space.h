// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "src/generation/problem_draw.h"
#include "src/generation/sheet_recipe.h"

namespace sumivex {

// A count of sheets too large to hold: more than any class set could ever use.
inline constexpr uint64_t kManySheets = std::numeric_limits<uint64_t>::max();

// The distinct problems a recipe allows: every ordered pair of operands whose digits lie in
// their places' ranges, whose places meet their carry modes with the carry passed up from
// below, and, in subtraction, whose difference is not negative. Counted place by place with
// the carry or borrow between places as the only state, never by going through the pairs.
class ProblemSpace {
  public:
    // The problems of `recipe`, whose ranges are ordered digits as MakeRecipe reads them.
    explicit ProblemSpace(const SheetRecipe& recipe);

    // The number of distinct problems, at most 10^10.
    uint64_t Problems() const { return completions_[0][0]; }

    // The problems on each sheet: the recipe's count, or all problems when there are fewer.
    int32_t ProblemsPerSheet() const;

    // The number of distinct sheets, each an ordered choice of ProblemsPerSheet() different
    // problems; kManySheets when that does not fit in 64 bits, 0 when there is no problem.
    uint64_t Sheets() const;

    // The problem of rank `index` (0 <= index < Problems()) in a fixed order of all problems
    // of the recipe: the ones place's pair varies slowest. Any other index throws
    // std::out_of_range.
    Operands Nth(uint64_t index) const;

  private:
    Operation op_;
    int32_t count_;
    PlaceDraws places_;
    // completions_[p][c]: the ways places p and up can be drawn when the place below passes
    // c up (0: nothing, 1: a carry in addition, a borrow in subtraction); row 5 is past M.
    std::array<std::array<uint64_t, 2>, kDrawOrder.size() + 1> completions_{};
};

}  // namespace sumivex
