// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "src/generation/carry_mode.h"
#include "src/generation/choice_rules.h"
#include "src/generation/digit_place.h"
#include "src/generation/operation.h"
#include "src/generation/problem_style.h"
#include "src/generation/sheet_recipe.h"

namespace sumivex {

// The two bounds of one operand at one place, as its two fields hold them: `min` is field 1 and
// `max` field 2; like the fields, they may stand in either order.
struct BoundPair {
    int min = 0;
    int max = 0;
    bool operator==(const BoundPair&) const = default;
};

// The choices of one digit place.
struct PlaceSettings {
    BoundPair upper;  // the first operand (the Pre fields)
    BoundPair lower;  // the second operand (the Back fields)
    CarryMode carry = CarryMode::Mixed;
    bool operator==(const PlaceSettings&) const = default;
};

// Every choice of the main window as typed values, starting from the window's defaults: what a
// settings file holds.
struct WindowSettings {
    std::array<PlaceSettings, 5> places{};  // by DigitPlace, ten-thousands (M) first
    Operation operation = Operation::Add;
    int count = 9;  // 9, 12, 15 or 18 problems
    ProblemStyle style = ProblemStyle::Column;
    bool grid = true;  // the answer grid is drawn
    int leftMargin = kDefaultLeftMargin;
    int lineWidth = kDefaultLineWidth;
    int32_t sheetNumber = 1;

    // The choices of `place`.
    PlaceSettings& Place(DigitPlace place) { return places[static_cast<size_t>(place)]; }
    const PlaceSettings& Place(DigitPlace place) const {
        return places[static_cast<size_t>(place)];
    }

    bool operator==(const WindowSettings&) const = default;
};

// The recipe of the sheets `settings` make, taken from their values as they stand: each
// place's bounds put in order. Throws DigitRangeError for a bound outside 0 to 9 and
// std::out_of_range for a count that is not one of kProblemCounts, which no settings file
// holds.
SheetRecipe RecipeOf(const WindowSettings& settings);

}  // namespace sumivex
