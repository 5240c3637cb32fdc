// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "src/generation/set_sheet.h"
#include "tests/support/sheet_rules.h"

namespace sumivex::testing {

// The problems of a sheet as ordered pairs, in sheet order.
using Problems = std::vector<std::pair<int32_t, int32_t>>;

inline Problems PairsOf(const SetSheet& sheet) {
    Problems pairs;
    for (const ProblemSlot& slot : sheet.Problems) pairs.push_back({slot.First, slot.Second});
    return pairs;
}

// Draw every sheet that can be drawn / pick every sheet by rank that can be picked.
inline constexpr uint64_t kAlwaysDrawn = 0;
inline constexpr uint64_t kNeverDrawn = kManySheets;

struct RecipeCase {
    const char* name;
    Operation op;
    int32_t count;
    std::function<void(SheetRecipe&)> setUp;
};

inline SheetRecipe RecipeOf(const RecipeCase& c) {
    SheetRecipe recipe = ZeroRecipe(c.op, c.count);
    c.setUp(recipe);
    return recipe;
}

// Recipes that allow at least 200 sheets, from millions of problems down to six.
inline const RecipeCase kRecipes[] = {
    {"three-digit addition", Operation::Add, 18,
     [](SheetRecipe& r) {
         for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H})
             SetPlace(r, p, 0, 9, 0, 9);
     }},
    {"a carry in every place", Operation::Add, 18,
     [](SheetRecipe& r) {
         for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H, DigitPlace::S})
             SetPlace(r, p, 0, 9, 0, 9, CarryMode::Required);
     }},
    {"borrow, then none", Operation::Subtract, 15,
     [](SheetRecipe& r) {
         SetPlace(r, DigitPlace::I, 0, 9, 0, 9, CarryMode::Required);
         SetPlace(r, DigitPlace::J, 0, 9, 0, 9, CarryMode::None);
         SetPlace(r, DigitPlace::H, 0, 9, 0, 9);
     }},
    {"four-digit subtraction", Operation::Subtract, 18,
     [](SheetRecipe& r) {
         for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H, DigitPlace::S})
             SetPlace(r, p, 0, 9, 0, 9);
     }},
    {"one digit that carries", Operation::Add, 9,
     [](SheetRecipe& r) { SetPlace(r, DigitPlace::I, 0, 9, 0, 9, CarryMode::Required); }},
    {"tens carry after a ones carry", Operation::Add, 12,
     [](SheetRecipe& r) {
         SetPlace(r, DigitPlace::I, 0, 9, 0, 9);
         SetPlace(r, DigitPlace::J, 0, 4, 0, 5, CarryMode::Required);
     }},
    // One attempt in twenty holds, so a set takes long enough to be made on several threads.
    {"a rare carry into the tens", Operation::Add, 18,
     [](SheetRecipe& r) {
         SetPlace(r, DigitPlace::I, 0, 9, 0, 1);
         SetPlace(r, DigitPlace::J, 0, 9, 0, 0, CarryMode::Required);
         for (DigitPlace p : {DigitPlace::H, DigitPlace::S, DigitPlace::M})
             SetPlace(r, p, 0, 9, 0, 9);
     }},
    {"twenty problems", Operation::Add, 9,
     [](SheetRecipe& r) { SetPlace(r, DigitPlace::I, 0, 3, 0, 4); }},
    {"six problems only", Operation::Subtract, 9,
     [](SheetRecipe& r) { SetPlace(r, DigitPlace::I, 1, 3, 0, 1); }},
};

// The recipe of kRecipes called `name`.
inline SheetRecipe Named(std::string_view name) {
    for (const RecipeCase& c : kRecipes) {
        if (c.name == name) return RecipeOf(c);
    }
    throw std::invalid_argument("no such recipe");
}

}  // namespace sumivex::testing
