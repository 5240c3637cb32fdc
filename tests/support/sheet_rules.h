// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/digit_place.h"
#include "src/generation/sheet_recipe.h"

namespace sumivex::testing {

// The rules a problem of `recipe` keeps, checked by column arithmetic on the operands
// themselves: at most five digits each, every digit in its place's range, every place's carry
// or borrow as its mode asks, and in subtraction a difference that is not negative. Returns
// the first rule broken, or an empty text.
inline std::string BrokenRule(const SheetRecipe& recipe, int32_t first, int32_t second) {
    if (first < 0 || first > 99999 || second < 0 || second > 99999) return "not five digits";
    const bool add = recipe.op == Operation::Add;
    if (!add && first < second) return "negative difference";
    int32_t carry = 0;
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        const int32_t weight = PlaceWeight(kDrawOrder[p]);
        const int32_t f = first / weight % 10;
        const int32_t s = second / weight % 10;
        const DigitRanges& r = recipe.places[p].ranges;
        if (f < r.lowFirst || f > r.highFirst || s < r.lowSecond || s > r.highSecond)
            return std::string("digit out of range at ") + PlaceLetter(kDrawOrder[p]);
        const int32_t value = add ? f + s + carry : f - s + carry;
        const bool up = add ? value > 9 : value < 0;
        const CarryMode mode = recipe.places[p].mode;
        if ((mode == CarryMode::Required && !up) || (mode == CarryMode::None && up))
            return std::string("carry mode broken at ") + PlaceLetter(kDrawOrder[p]);
        carry = up ? (add ? 1 : -1) : 0;
    }
    return "";
}

// Every problem of `recipe`, found by trying every pair of operands whose digits lie in the
// ranges; only for small ranges.
inline std::set<std::pair<int32_t, int32_t>> AllProblems(const SheetRecipe& recipe) {
    // The operands whose digits lie in the ranges of one operand.
    auto operands = [&](bool firstOperand) {
        std::vector<int32_t> values = {0};
        for (size_t p = 0; p < kDrawOrder.size(); ++p) {
            const DigitRanges& r = recipe.places[p].ranges;
            const int32_t low = firstOperand ? r.lowFirst : r.lowSecond;
            const int32_t high = firstOperand ? r.highFirst : r.highSecond;
            std::vector<int32_t> next;
            for (int32_t v : values) {
                for (int32_t d = low; d <= high; ++d)
                    next.push_back(v + d * PlaceWeight(kDrawOrder[p]));
            }
            values = std::move(next);
        }
        return values;
    };
    std::set<std::pair<int32_t, int32_t>> problems;
    for (int32_t first : operands(true)) {
        for (int32_t second : operands(false)) {
            if (BrokenRule(recipe, first, second).empty()) problems.insert({first, second});
        }
    }
    return problems;
}

// A recipe of `count` problems under `op`, every place Mixed with both ranges 0 to 0.
inline SheetRecipe ZeroRecipe(Operation op = Operation::Add, int32_t count = 9) {
    SheetRecipe recipe;
    recipe.op = op;
    recipe.count = count;
    for (PlaceDraw& place : recipe.places) place = {{0, 0, 0, 0}, CarryMode::Mixed};
    return recipe;
}

// Sets the ranges and the mode of `place` in `recipe`.
inline void SetPlace(SheetRecipe& recipe, DigitPlace place, int32_t lowFirst, int32_t highFirst,
                     int32_t lowSecond, int32_t highSecond, CarryMode mode = CarryMode::Mixed) {
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        if (kDrawOrder[p] == place)
            recipe.places[p] = {{lowFirst, highFirst, lowSecond, highSecond}, mode};
    }
}

// The ranges and the mode of one place, as SetPlace takes them, for tables of recipes.
struct PlaceSetting {
    DigitPlace place;
    int32_t lowFirst;
    int32_t highFirst;
    int32_t lowSecond;
    int32_t highSecond;
    CarryMode mode = CarryMode::Mixed;
};

// A ZeroRecipe of `count` problems under `op` with each of `places` set in it, in order.
inline SheetRecipe RecipeWith(Operation op, int32_t count,
                              const std::vector<PlaceSetting>& places) {
    SheetRecipe recipe = ZeroRecipe(op, count);
    for (const PlaceSetting& s : places)
        SetPlace(recipe, s.place, s.lowFirst, s.highFirst, s.lowSecond, s.highSecond, s.mode);
    return recipe;
}

}  // namespace sumivex::testing
