// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/class_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "tests/support/set_recipes.h"
#include "tests/support/sheet_rules.h"
#include "tests/support/short_names.h"

namespace sumivex {
namespace {

using testing::BrokenRule;
using testing::kAlwaysDrawn;
using testing::kRecipes;
using testing::Named;
using testing::PairsOf;
using testing::Problems;
using testing::RecipeCase;
using testing::RecipeOf;
using testing::SetPlace;
using testing::ZeroRecipe;
using Pair = std::pair<int32_t, int32_t>;

using namespace testing::short_names;
using testing::kNeverDrawn;

// Every sheet keeps every rule of a single sheet, and no two sheets of the set are the same.
void ExpectSoundSet(const SheetRecipe& recipe, const ClassSet& set, int32_t first, int32_t sheets) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_EQ(set.status, SetStatus::Ready);
    ASSERT_EQ(set.sheets.size(), static_cast<size_t>(sheets));
    // This can be less than recipe.count: a recipe with six problems for sheets of nine gives 6,
    // and each sheet then has to carry the Shortfall mark.
    const int32_t perSheet = ProblemSpace(recipe).ProblemsPerSheet();
    std::set<Problems> seen;
    for (size_t i = 0; i < set.sheets.size(); ++i) {
        const SetSheet& sheet = set.sheets[i];
        SCOPED_TRACE(::testing::Message() << "sheet " << sheet.Number);
        // Numbers run on without gaps from first, so sheets[i] is sheet first + i. The other tests
        // rely on this when they compare sets by index.
        EXPECT_EQ(sheet.Number, first + static_cast<int32_t>(i));
        EXPECT_EQ(static_cast<int32_t>(sheet.Problems.size()), perSheet);
        EXPECT_EQ(sheet.Shortfall, perSheet < recipe.count);
        std::set<Pair> onSheet;
        for (const ProblemSlot& slot : sheet.Problems) {
            EXPECT_EQ(BrokenRule(recipe, slot.First, slot.Second), "")
                << slot.First << ", " << slot.Second;
            // The texts are stored beside the numbers, so a slot whose number was changed without
            // its text would be caught here.
            EXPECT_EQ(slot.FirstText, IntToStr(slot.First));
            EXPECT_EQ(slot.SecondText, IntToStr(slot.Second));
            onSheet.insert({slot.First, slot.Second});
        }
        EXPECT_EQ(onSheet.size(), sheet.Problems.size()) << "a problem repeats on the sheet";
        // The lists are compared in order, so two sheets with the same problems in another order
        // count as different. Sets from small recipes depend on this: four problems give 24
        // sheets.
        EXPECT_TRUE(seen.insert(PairsOf(sheet)).second) << "the sheet repeats an earlier one";
    }
    EXPECT_EQ(set.shortfall, perSheet < recipe.count);
}

TEST(ClassSet, EverySheetKeepsEveryRuleAndNoTwoAreTheSame) {
    for (const RecipeCase& c : kRecipes) {
        // The boundary decides whether sheets are picked so that they cannot repeat or drawn so
        // that they might. The two extremes put each recipe through both ways, whatever the usual
        // boundary would choose.
        for (uint64_t drawnFrom : {kAlwaysDrawn, kDrawnSheetsFrom, kNeverDrawn}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", drawn from " << drawnFrom);
            const SheetRecipe recipe = RecipeOf(c);
            // The key is fixed, so a drawn set that holds no match now holds none on later runs
            // either.
            const ClassSet set = MakeClassSet(recipe, 20261218, 1, 200, 0, drawnFrom);
            ExpectSoundSet(recipe, set, 1, 200);
        }
    }
}

TEST(ClassSet, ASheetDependsOnTheKeyAndItsNumberAlone) {
    const int32_t first = 17;
    for (const RecipeCase& c : kRecipes) {
        SCOPED_TRACE(c.name);
        const SheetRecipe recipe = RecipeOf(c);
        // This set is made with one thread and serves as the reference for the others below.
        const ClassSet whole = MakeClassSet(recipe, 99, first, 200, 1);
        ASSERT_EQ(whole.status, SetStatus::Ready);
        // The number of threads may change which thread makes a sheet, but never the sheet itself.
        for (unsigned threads : {2u, 7u, 0u}) {
            SCOPED_TRACE(threads);
            const ClassSet again = MakeClassSet(recipe, 99, first, 200, threads);
            ASSERT_EQ(again.status, SetStatus::Ready);
            for (size_t i = 0; i < 200; ++i)
                ASSERT_EQ(PairsOf(again.sheets[i]), PairsOf(whole.sheets[i])) << i;
        }
        // A smaller set that starts inside the first, and every sheet made alone.
        const ClassSet inside = MakeClassSet(recipe, 99, first + 150, 30, 3);
        ASSERT_EQ(inside.status, SetStatus::Ready);
        for (size_t i = 0; i < 30; ++i)
            EXPECT_EQ(PairsOf(inside.sheets[i]), PairsOf(whole.sheets[150 + i]));
        // The first two, a middle and the last sheet: numbers 17, 18, 116 and 216. Each is made as
        // a set of one and also by MakeSetSheet, and both must agree with the full set.
        for (size_t i : {0u, 1u, 99u, 199u}) {
            const int32_t number = first + static_cast<int32_t>(i);
            const ClassSet alone = MakeClassSet(recipe, 99, number, 1);
            ASSERT_EQ(alone.status, SetStatus::Ready);
            EXPECT_EQ(PairsOf(alone.sheets[0]), PairsOf(whole.sheets[i]));
            EXPECT_EQ(PairsOf(MakeSetSheet(recipe, 99, number)), PairsOf(whole.sheets[i]));
        }
        // Another key makes other sheets under the same numbers; with few sheets in all a
        // few may agree by chance.
        const ClassSet other = MakeClassSet(recipe, 100, first, 200, 0);
        ASSERT_EQ(other.status, SetStatus::Ready);
        int same = 0;
        for (size_t i = 0; i < 200; ++i)
            same += PairsOf(other.sheets[i]) == PairsOf(whole.sheets[i]) ? 1 : 0;
        // If the key were ignored, all 200 would agree.
        EXPECT_LT(same, 5);
    }
}

TEST(ClassSet, PickedSheetsDifferUpToAsManyAsTheRecipeAllows) {
    // Ones 0-1 for both operands: four problems, so 4! = 24 sheets of all four in some order.
    SheetRecipe four = ZeroRecipe();
    SetPlace(four, I, 0, 1, 0, 1);
    std::set<Problems> everyOrder;
    // The list must start in sorted order: next_permutation steps upward and returns false after
    // the last order, so an unsorted start would miss some of the 24.
    Problems problems = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    do {
        everyOrder.insert(problems);
    } while (std::next_permutation(problems.begin(), problems.end()));
    // The starts include a negative number, the lowest int32_t and the highest from which 24
    // sheets still fit: max - 23 + 23 is exactly max.
    for (int32_t first : {1, -5, 1000, std::numeric_limits<int32_t>::max() - 23,
                          std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(first);
        const ClassSet set = MakeClassSet(four, 5, first, 24);
        ExpectSoundSet(four, set, first, 24);
        std::set<Problems> made;
        for (const SetSheet& sheet : set.sheets) made.insert(PairsOf(sheet));
        // Any 24 numbers in a row give each order exactly once, wherever they start, also below
        // zero.
        EXPECT_EQ(made, everyOrder);
    }
    const SetSheetMaker maker(four, 5);
    // The orders come round again after 24 numbers, so sheets 3 and 27 are equal. That is why a
    // set of 25 has to be refused.
    EXPECT_EQ(PairsOf(maker.Sheet(3)), PairsOf(maker.Sheet(3 + 24)));
    EXPECT_NE(PairsOf(maker.Sheet(3)), PairsOf(maker.Sheet(4)));

    // One more sheet than there are.
    const ClassSet tooMany = MakeClassSet(four, 5, 1, 25);
    EXPECT_EQ(tooMany.status, SetStatus::TooFewSheets);
    // The count told is that of all different sheets, 4! = 24, not the number asked for.
    EXPECT_EQ(tooMany.allowedSheets, 24u);
    EXPECT_TRUE(tooMany.sheets.empty());
    EXPECT_EQ(SetWarningText(tooMany),
              "今の条件では、ちがう問題のプリントは24枚までしか作れません。");

    // Five problems in every order, and 120 sheets of four of 45 problems' ... all different.
    SheetRecipe five = ZeroRecipe();
    // First operand 0 to 4 and second 0 give five problems, so 5! = 120 sheets.
    SetPlace(five, I, 0, 4, 0, 0);
    // The numbers run from -60 to 59 and use up all 120 orders across zero; a remainder that
    // changed sign there would repeat or lose some.
    const ClassSet all120 = MakeClassSet(five, 77, -60, 120);
    ExpectSoundSet(five, all120, -60, 120);
    EXPECT_EQ(MakeClassSet(five, 77, -60, 121).status, SetStatus::TooFewSheets);
}

TEST(ClassSet, TooFewProblemsForASheetIsRefused) {
    struct Case {
        const char* name;
        Operation op;
        std::function<void(SheetRecipe&)> setUp;
        int32_t problems;
    };
    // The counts follow from the digits. The defaults allow only 0 and 0; one digit with three
    // makes 3 pairs; 4 + 4 = 8 never reaches the 10 needed to carry; and 4 - 5 is already below
    // zero.
    const Case cases[] = {
        {"start-up defaults", Operation::Add, [](SheetRecipe&) {}, 1},
        {"three pairs", Operation::Add, [](SheetRecipe& r) { SetPlace(r, I, 0, 0, 0, 2); }, 3},
        {"ones can never carry", Operation::Add,
         [](SheetRecipe& r) { SetPlace(r, I, 0, 4, 0, 4, Required); }, 0},
        {"every difference negative", Operation::Subtract,
         [](SheetRecipe& r) { SetPlace(r, I, 0, 4, 5, 9); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetRecipe recipe = ZeroRecipe(c.op, 18);
        c.setUp(recipe);
        // Even a single sheet is refused, so the fault lies in the problems for one sheet and not
        // in the size of the set.
        for (int32_t sheets : {1, 200}) {
            const ClassSet set = MakeClassSet(recipe, 3, 1, sheets);
            EXPECT_EQ(set.status, SetStatus::TooFewProblems);
            EXPECT_EQ(set.allowedProblems, static_cast<uint64_t>(c.problems));
            EXPECT_EQ(set.fewestProblems, c.problems);
            EXPECT_TRUE(set.sheets.empty());
            EXPECT_EQ(SetWarningText(set),
                      "今の条件で作れるちがう問題は" + std::to_string(c.problems) +
                          "問です。1枚に4問以上ないと、プリントは作れません。");
        }
    }
}

TEST(ClassSet, DrawnSheetsThatMatchAreRefusedNotRedrawn) {
    // Nine problems a sheet out of nine: 9! sheets, few enough that 200 drawn ones match now
    // and then. Drawing them anyway shows that a match is found and told.
    SheetRecipe nine = ZeroRecipe();
    // Three digits for each operand give 3 x 3 = 9 problems, and 9! = 362880 orders.
    SetPlace(nine, I, 0, 2, 0, 2);
    int refused = 0;
    // Keys 1 to 100 are fixed, so the number of refused sets is the same on every run.
    for (uint64_t key = 1; key <= 100; ++key) {
        SCOPED_TRACE(key);
        const ClassSet drawn = MakeClassSet(nine, key, 1, 200, 0, kAlwaysDrawn);
        if (drawn.status == SetStatus::Ready) {
            ExpectSoundSet(nine, drawn, 1, 200);
            continue;
        }
        ASSERT_EQ(drawn.status, SetStatus::RepeatedSheet);
        ++refused;
        // A refused set hands out no sheets at all, not even those made before the match was
        // found.
        EXPECT_TRUE(drawn.sheets.empty());
        EXPECT_NE(drawn.repeated[0], drawn.repeated[1]);
        // The maker needs the same boundary as the set; with the usual one it would pick the
        // sheets and the two numbers would not match.
        const SetSheetMaker maker(nine, key, kAlwaysDrawn);
        EXPECT_EQ(PairsOf(maker.Sheet(drawn.repeated[0])), PairsOf(maker.Sheet(drawn.repeated[1])));
        EXPECT_EQ(SetWarningText(drawn),
                  "このキーでは、同じ問題のプリントができてしまいます。別のキーで作り直して"
                  "ください。");
        // With the usual boundary the same key picks 200 different sheets.
        ExpectSoundSet(nine, MakeClassSet(nine, key, 1, 200), 1, 200);
    }
    // About one key in twenty: birthday odds of 200 draws among 9! sheets.
    EXPECT_GT(refused, 0);
    // 200 sheets form 19900 pairs, and 19900 / 362880 is about 0.055, so some five keys in a
    // hundred are expected. Twenty or more would mean that the draws are far from even.
    EXPECT_LT(refused, 20);
}

TEST(ClassSet, SheetsThatFallShortAreMadeAndTold) {
    // Six problems for sheets of nine: every sheet holds all six, in 720 orders.
    const SheetRecipe six = Named("six problems only");
    // Falling short is no refusal: six problems are above the least of four, so the set is Ready
    // and only carries a warning. Thirty sheets are well within the 720 orders.
    const ClassSet set = MakeClassSet(six, 8, 1, 30);
    ExpectSoundSet(six, set, 1, 30);
    EXPECT_TRUE(set.shortfall);
    EXPECT_EQ(set.fewestProblems, 6);
    EXPECT_EQ(SetWarningText(set), kShortfallText);
    // A set with full sheets gives an empty text, so callers can tell from the text alone that
    // there is nothing to warn of.
    EXPECT_EQ(SetWarningText(MakeClassSet(Named("three-digit addition"), 8, 1, 30)), "");
}

TEST(ClassSet, RefusesSetSizesAndNumbersOutOfRange) {
    const SheetRecipe recipe = Named("three-digit addition");
    const int32_t last = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t first;
        int32_t sheets;
        const char* fault;
    };
    // The last number of a set is first + sheets - 1. From 2147483449, 200 sheets would end at
    // 2147483648, one past the largest int32_t, so the sum must not be allowed to wrap round.
    const Case cases[] = {
        {1, 0, "まとめて印刷できるのは 1 枚から 200 枚までです (0 枚)"},
        {1, -1, "まとめて印刷できるのは 1 枚から 200 枚までです (-1 枚)"},
        {1, 201, "まとめて印刷できるのは 1 枚から 200 枚までです (201 枚)"},
        {last, 2, "No.2147483647 から 2 枚では、プリントの番号が最大の 2147483647 を超えます"},
        {last - 198, 200,
         "No.2147483449 から 200 枚では、プリントの番号が最大の 2147483647 を超えます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.sheets);
        EXPECT_EQ(SetRangeFault(c.first, c.sheets), c.fault);
        try {
            // A bad range is thrown as an exception with the text of SetRangeFault, unlike a
            // recipe that allows too little, which comes back as a status.
            MakeClassSet(recipe, 1, c.first, c.sheets);
            ADD_FAILURE() << "made";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.fault);
        }
    }
    // The closest ranges that still fit: last - 199 with 200 sheets ends exactly on last, one
    // number lower than the refused case above. The lowest number is a valid start too.
    for (const auto& [first, sheets] :
         {Pair{last - 199, 200}, Pair{last, 1}, Pair{std::numeric_limits<int32_t>::min(), 200}}) {
        SCOPED_TRACE(::testing::Message() << first << " " << sheets);
        EXPECT_EQ(SetRangeFault(first, sheets), "");
        EXPECT_EQ(MakeClassSet(recipe, 1, first, sheets).status, SetStatus::Ready);
    }
}

}  // namespace
}  // namespace sumivex
