// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/set_sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/generation/sheet_recipe.h"
#include "tests/support/fake_host.h"
#include "tests/support/scripted_random.h"
#include "tests/support/set_recipes.h"
#include "tests/support/short_names.h"

namespace sumivex {
namespace {

using testing::kAlwaysDrawn;
using testing::kNeverDrawn;
using testing::Named;
using testing::PairsOf;
using testing::Problems;
using Pair = std::pair<int32_t, int32_t>;

using namespace testing::short_names;

// Checks how one sheet of a class set follows from a recipe, a key and a sheet number.
// SetSheetMaker refuses a bad recipe and settles whether its sheets are drawn or picked by rank;
// Sheet then gives the sheet of a number, and MakeSetSheet gives one straight from recipe, key and
// number. Drawn sheets are compared with GenerateSheet run from the same seed, so both must use
// random numbers in the same order. PutOnState carries a finished sheet over to the slots of a
// SheetState.
TEST(SetSheet, BothWaysOfMakingSheetsAreTaken) {
    // Full sheets with at least 2^48 orders of their problems are drawn; fewer sheets, or
    // sheets that fall short, are picked by rank.
    EXPECT_TRUE(SetSheetMaker(Named("three-digit addition"), 1).Drawn());
    EXPECT_TRUE(SetSheetMaker(Named("four-digit subtraction"), 1).Drawn());
    // 45 is the number of digit pairs whose sum reaches ten (1 + 2 + ... + 9). The nine factors
    // give about 3.2 x 10^14 orders, just above 2^48 at about 2.8 x 10^14; with 44 problems it
    // would be about 2.6 x 10^14 and the sheet would be picked.
    EXPECT_TRUE(
        SetSheetMaker(Named("one digit that carries"), 1).Drawn());    // 45 x 44 ... x 37 sheets
    // About 6.1 x 10^10 orders, far below the limit.
    EXPECT_FALSE(SetSheetMaker(Named("twenty problems"), 1).Drawn());  // 20 x 19 ... x 12
    EXPECT_FALSE(SetSheetMaker(Named("six problems only"), 1).Drawn());
    // Short sheets are never drawn, and a count too large to hold never picked.
    EXPECT_FALSE(SetSheetMaker(Named("six problems only"), 1, kAlwaysDrawn).Drawn());
    // The same recipe and key are drawn under the default limit above, so the third argument alone
    // turns this one to picking.
    EXPECT_FALSE(SetSheetMaker(Named("one digit that carries"), 1, kNeverDrawn).Drawn());
    EXPECT_TRUE(SetSheetMaker(Named("three-digit addition"), 1, kNeverDrawn).Drawn());
}

TEST(SetSheet, ADrawnSheetIsTheSheetGenerateSheetDrawsFromTheSameSeed) {
    struct Case {
        const char* name;
        std::function<void(testing::FakeHost&)> setUp;
    };
    const Case cases[] = {
        {"three-digit addition",
         [](testing::FakeHost& h) {
             // The first operand's bounds come high first. MakeRecipe puts them in order, and the
             // draws agree only if GenerateSheet orders them the same way.
             for (DigitPlace p : {I, J, H}) h.SetBounds(p, "9", "0", "0", "9");
         }},
        {"subtraction with a borrow and none",
         [](testing::FakeHost& h) {
             h.operation = Operation::Subtract;
             for (DigitPlace p : {I, J, H}) h.SetBounds(p, "0", "9", "0", "9");
             h.SetMode(I, Required);
             h.SetMode(J, None);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeHost host;
        host.count = 18;
        c.setUp(host);
        const SheetRecipe recipe = MakeRecipe(host);
        const SetSheetMaker maker(recipe, 4242);
        ASSERT_TRUE(maker.Drawn());
        for (int32_t number : {1, 2, -7, 100000}) {
            SCOPED_TRACE(number);
            SheetState state;
            // Seed right before GenerateSheet: a draw in between would shift every digit away from
            // what the maker gets for the same key and number.
            RandSeed(SheetSeed(4242, number));
            ASSERT_EQ(GenerateSheet(host, state), kFailMarkClear);
            // A shortfall would lower the count and leave later slots without a problem of this
            // sheet to compare.
            ASSERT_EQ(state.ProblemCount, 18);
            const SetSheet sheet = maker.Sheet(number);
            ASSERT_EQ(sheet.Problems.size(), 18u);
            for (int k = 1; k <= 18; ++k) {
                // Table counts from 1 and Problems from 0: problem 18 is Table[18] and
                // Problems[17].
                EXPECT_EQ(sheet.Problems[static_cast<size_t>(k - 1)].First, state.Table[k].First);
                EXPECT_EQ(sheet.Problems[static_cast<size_t>(k - 1)].Second, state.Table[k].Second);
            }
        }
    }
}

TEST(SetSheet, PutsASheetOnTheStateForDrawing) {
    const SetSheet sheet = MakeSetSheet(Named("one digit that carries"), 12, 31);
    SheetState state;
    state.Table[12] = {1, 2, "1", "2"};
    // The sheet has nine problems, so slot 10 is the first that PutOnState must leave as it is.
    state.Table[10] = {3, 4, "3", "4"};
    PutOnState(sheet, state);
    EXPECT_EQ(state.PrintNo, 31);
    EXPECT_EQ(state.ProblemCount, 9);
    EXPECT_EQ(state.SheetReady, 1);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(state.Table[k].First, sheet.Problems[static_cast<size_t>(k - 1)].First);
        EXPECT_EQ(state.Table[k].SecondText, sheet.Problems[static_cast<size_t>(k - 1)].SecondText);
    }
    EXPECT_EQ(state.Table[10].FirstText, "3");  // slots past the sheet are not drawn
    EXPECT_EQ(state.GeneratedOperation, Operation::Add);

    // The sheet is drawn with its own operation, whatever the state held before.
    PutOnState(MakeSetSheet(Named("four-digit subtraction"), 12, 32), state);
    EXPECT_EQ(state.GeneratedOperation, Operation::Subtract);
    PutOnState(sheet, state);
    EXPECT_EQ(state.GeneratedOperation, Operation::Add);
}

TEST(SetSheet, SheetsOfAKeyStayTheSameFromOneVersionToTheNext) {
    // A pupil's lost sheet is made again from its key and number, perhaps by a later version
    // of the program: how a sheet follows from them must never change. One drawn and one
    // picked sheet, written down when this way of making sets was introduced.
    const SetSheet drawn = MakeSetSheet(Named("three-digit addition"), 20261218, 17);
    const SetSheet picked = MakeSetSheet(Named("twenty problems"), 20261218, 17);
    ASSERT_EQ(drawn.Problems.size(), 18u);
    ASSERT_EQ(picked.Problems.size(), 9u);
    const Problems drawnPairs = PairsOf(drawn);
    // The first four pairs and the eighteenth stand for the whole drawn sheet; the picked sheet
    // below is compared in full.
    EXPECT_EQ(Problems(drawnPairs.begin(), drawnPairs.begin() + 4),
              (Problems{{645, 498}, {221, 114}, {879, 706}, {540, 609}}));
    EXPECT_EQ(drawnPairs.back(), Pair(849, 722));
    EXPECT_EQ(PairsOf(picked),
              (Problems{{2, 4}, {0, 0}, {0, 2}, {1, 3}, {0, 1}, {3, 2}, {3, 0}, {1, 2}, {3, 3}}));
}

TEST(SetSheet, RefusesARecipeThatNoSettingsGive) {
    struct Case {
        const char* name;
        std::function<void(SheetRecipe&)> setUp;
    };
    const Case cases[] = {
        {"no problems", [](SheetRecipe& r) { r.count = 0; }},
        {"more problems than a sheet holds", [](SheetRecipe& r) { r.count = 19; }},
        {"a digit past 9", [](SheetRecipe& r) { r.places[2].ranges.highSecond = 10; }},
        {"a digit below 0", [](SheetRecipe& r) { r.places[4].ranges.lowFirst = -1; }},
        {"a range out of order",
         [](SheetRecipe& r) {
             r.places[0].ranges = {5, 4, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that the one change made by setUp is the only reason for
        // the refusal.
        SheetRecipe recipe = Named("three-digit addition");
        c.setUp(recipe);
        // The constructor itself throws, before a sheet is asked for.
        EXPECT_THROW(SetSheetMaker(recipe, 1), std::invalid_argument);
    }
    // The edges themselves are fine.
    SheetRecipe edges = Named("three-digit addition");
    edges.count = 1;
    // One digit for each operand, 9 and 0: a low bound equal to its high bound is still in order.
    edges.places[0].ranges = {9, 9, 0, 0};
    EXPECT_EQ(MakeSetSheet(edges, 1, 1).Problems.size(), 1u);
}

TEST(SetSheet, LeavesTheProgramWideGeneratorAndAnyScriptAlone) {
    const SheetRecipe drawn = Named("three-digit addition");
    const SheetRecipe picked = Named("twenty problems");
    // Taken before any seed or script is set, as the measure for the sheets made below.
    const Problems drawnSheet = PairsOf(MakeSetSheet(drawn, 5, 9));
    const Problems pickedSheet = PairsOf(MakeSetSheet(picked, 5, 9));
    RandSeed(31);
    // The first number after seed 31. Seeding again puts the generator back to just before it.
    const uint32_t expected = Random(1000000);
    RandSeed(31);
    {
        testing::ScriptedRandom script;
        EXPECT_EQ(PairsOf(MakeSetSheet(drawn, 5, 9)), drawnSheet);
        EXPECT_EQ(PairsOf(MakeSetSheet(picked, 5, 9)), pickedSheet);
        // Had either way of making a sheet drawn through the program-wide generator, the script
        // would have noted the request.
        EXPECT_TRUE(script.requested().empty());
    }
    EXPECT_EQ(PairsOf(MakeSetSheet(drawn, 5, 9)), drawnSheet);
    // Still the first number after the seed, so the sheets made since then took none.
    EXPECT_EQ(Random(1000000), expected);
}

}  // namespace
}  // namespace sumivex
