// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/problem_space.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/support/sheet_rules.h"
#include "tests/support/short_names.h"

namespace sumivex {
namespace {

using testing::AllProblems;
using testing::PlaceSetting;
using testing::RecipeWith;
using testing::SetPlace;
using testing::ZeroRecipe;
using Pair = std::pair<int32_t, int32_t>;

using namespace testing::short_names;

// Checks how ProblemSpace counts and numbers the problems a recipe allows, against answers reached
// by other means. For small recipes, the pairs that Nth returns for the indexes below Problems()
// are compared with the set from AllProblems. Wide recipes are too large to list, so their counts
// are compared with figures worked out by hand, and only the last index is looked up. The number
// of sheets is then held against a falling factorial that saturates at kManySheets. Each row lists
// only the places it sets, and RecipeWith makes the recipe from them.
struct SpaceCase {
    const char* name;
    Operation op;
    std::vector<PlaceSetting> places;
};

// Small ranges whose problems can all be tried one by one; together they take every mode in
// both operations, carries and borrows that run through several places, conditions no pair
// meets, and the carry out of the ten-thousands place.
const SpaceCase kSmallCases[] = {
    {"start-up defaults", Operation::Add, {}},
    {"ones 0-1 twice", Operation::Add, {{I, 0, 1, 0, 1}}},
    {"ones must carry", Operation::Add, {{I, 0, 9, 0, 9, Required}}},
    {"ones can never carry", Operation::Add, {{I, 0, 4, 0, 4, Required}}},
    {"tens carries only after a ones carry",
     Operation::Add,
     {{I, 0, 9, 0, 9}, {J, 0, 4, 0, 5, Required}}},
    {"carry in, none out", Operation::Add, {{I, 0, 9, 0, 9, Required}, {J, 0, 9, 0, 9, None}}},
    {"a carry runs up three places",
     Operation::Add,
     {{I, 1, 9, 0, 9, Required}, {J, 0, 9, 9, 9, Required}, {H, 0, 9, 0, 0, Mixed}}},
    {"six-digit sums", Operation::Add, {{I, 0, 1, 0, 1}, {M, 5, 9, 5, 9, Required}}},
    {"no carry anywhere",
     Operation::Add,
     {{I, 0, 9, 0, 3, None}, {J, 0, 9, 0, 3, None}, {S, 0, 9, 0, 3, None}}},
    {"every difference negative", Operation::Subtract, {{I, 0, 4, 5, 9}}},
    {"ten-thousands must borrow", Operation::Subtract, {{M, 0, 9, 0, 9, Required}}},
    {"two mixed places", Operation::Subtract, {{I, 0, 9, 0, 9}, {J, 0, 9, 0, 9}}},
    {"borrow in, none out",
     Operation::Subtract,
     {{I, 0, 9, 0, 9, Required}, {J, 0, 9, 0, 9, None}, {H, 0, 3, 0, 2}}},
    {"a borrow passes through equal digits",
     Operation::Subtract,
     {{I, 0, 9, 0, 9, Required}, {J, 0, 9, 0, 9, Required}, {H, 1, 9, 0, 0, None}}},
    {"none after none",
     Operation::Subtract,
     {{I, 0, 9, 0, 9, None}, {J, 1, 9, 0, 9, Required}, {S, 0, 2, 0, 2}}},
    {"single digits", Operation::Subtract, {{I, 3, 3, 3, 3}, {M, 7, 7, 2, 2, None}}},
};

TEST(ProblemSpace, CountsAndListsExactlyTheProblemsTriedOneByOne) {
    for (const SpaceCase& c : kSmallCases) {
        SCOPED_TRACE(c.name);
        const SheetRecipe recipe = RecipeWith(c.op, 9, c.places);
        const std::set<Pair> expected = AllProblems(recipe);
        const ProblemSpace space(recipe);
        // The count has to match before the listing means anything. Equal counts and equal sets
        // together also show that no index repeats a problem, since a repeat would leave the set
        // one short.
        ASSERT_EQ(space.Problems(), expected.size());
        std::set<Pair> listed;
        for (uint64_t i = 0; i < space.Problems(); ++i) {
            const Operands o = space.Nth(i);
            listed.insert({o.First, o.Second});
        }
        EXPECT_EQ(listed, expected);
        // Valid indexes end at Problems() - 1. For a recipe that allows nothing, such as two ones
        // digits of 0 to 4 that must carry, this already calls Nth(0).
        EXPECT_THROW(space.Nth(space.Problems()), std::out_of_range);
    }
}

TEST(ProblemSpace, CountsTheWidestRangesWithoutListingThem) {
    SheetRecipe recipe = ZeroRecipe(Operation::Add);
    for (DigitPlace p : kDrawOrder) SetPlace(recipe, p, 0, 9, 0, 9);
    // Each of the five places offers 10 x 10 pairs, and 100^5 = 10^10, which no longer fits in 32
    // bits.
    EXPECT_EQ(ProblemSpace(recipe).Problems(), 10'000'000'000u);
    // Pairs of 0 to 99999 whose first is not below the second: (10^10 + 10^5) / 2.
    recipe.op = Operation::Subtract;
    EXPECT_EQ(ProblemSpace(recipe).Problems(), 5'000'050'000u);
    // The last problem in the order is still one the recipe allows.
    const ProblemSpace space(recipe);
    // Index 5,000,049,999 also lies beyond 32 bits, so a narrowed index would pick another problem
    // or fail.
    const Operands last = space.Nth(space.Problems() - 1);
    EXPECT_EQ(testing::BrokenRule(recipe, last.First, last.Second), "");
}

// The falling factorial problems x (problems - 1) x ... over the problems of one sheet.
uint64_t Falling(uint64_t problems, int32_t perSheet) {
    uint64_t product = 1;
    for (int32_t k = 0; k < perSheet; ++k) {
        // perSheet must not exceed problems: at k equal to problems the factor would be 0 and the
        // division below undefined. Four problems, four a sheet, stop at 4 x 3 x 2 x 1 = 24.
        const uint64_t factor = problems - static_cast<uint64_t>(k);
        // Dividing first finds the overflow before it can happen: product is above the integer
        // quotient exactly when product x factor would pass kManySheets.
        if (product > kManySheets / factor) return kManySheets;
        product *= factor;
    }
    return product;
}

TEST(ProblemSpace, CountsOrderedSheetsOfDifferentProblemsAndSaturates) {
    struct Case {
        const char* name;
        std::vector<PlaceSetting> places;
        int32_t count;
        uint64_t problems;
        // The smaller of count and problems, since a sheet does not repeat a problem: 9 asked for
        // with 4 available gives 4.
        int32_t perSheet;
    };
    const std::vector<PlaceSetting> twoDigits = {{I, 0, 9, 0, 9}, {J, 0, 9, 0, 9}};
    // The 45 of the carrying ones is 1 + 2 + ... + 9: a first digit f reaches ten with f of the
    // second digits.
    const Case cases[] = {
        {"no problem", {{I, 0, 4, 0, 4, Required}}, 9, 0, 0},
        {"one problem", {}, 9, 1, 1},
        {"four problems, every order", {{I, 0, 1, 0, 1}}, 9, 4, 4},
        {"carrying ones", {{I, 0, 9, 0, 9, Required}}, 9, 45, 9},
        {"one digit", {{I, 0, 9, 0, 9}}, 18, 100, 18},
        {"two digits, four a sheet", twoDigits, 4, 10'000, 4},
        {"two digits, five a sheet: past 64 bits", twoDigits, 5, 10'000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProblemSpace space(RecipeWith(Operation::Add, c.count, c.places));
        EXPECT_EQ(space.Problems(), c.problems);
        EXPECT_EQ(space.ProblemsPerSheet(), c.perSheet);
        // No problems means no sheets, yet Falling(0, 0) would return 1 as an empty product, so
        // that row is handled apart.
        EXPECT_EQ(space.Sheets(), c.problems == 0 ? 0 : Falling(c.problems, c.perSheet));
    }
    // The rows' own figures, worked out by hand.
    SheetRecipe four = ZeroRecipe();
    SetPlace(four, I, 0, 1, 0, 1);
    EXPECT_EQ(ProblemSpace(four).Sheets(), 24u);
    SheetRecipe wide = ZeroRecipe(Operation::Add, 5);
    SetPlace(wide, I, 0, 9, 0, 9);
    SetPlace(wide, J, 0, 9, 0, 9);
    // Five factors near 10^4 come to almost 10^20, beyond the 1.8 x 10^19 that 64 bits can hold.
    EXPECT_EQ(ProblemSpace(wide).Sheets(), kManySheets);
    // One problem fewer keeps the product just under 10^16, so it must be exact and not saturated.
    wide.count = 4;
    EXPECT_EQ(ProblemSpace(wide).Sheets(), 10'000ull * 9'999 * 9'998 * 9'997);
}

}  // namespace
}  // namespace sumivex
