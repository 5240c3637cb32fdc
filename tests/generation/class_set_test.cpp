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
#include "tests/generation/fake_host.h"
#include "tests/generation/sheet_rules.h"

namespace sumivex {
namespace {

using testing::BrokenRule;
using testing::SetPlace;
using testing::ZeroRecipe;
using Pair = std::pair<int32_t, int32_t>;
using Problems = std::vector<Pair>;

constexpr auto S = DigitPlace::S;
constexpr auto H = DigitPlace::H;
constexpr auto J = DigitPlace::J;
constexpr auto I = DigitPlace::I;
constexpr auto Required = CarryMode::Required;
constexpr auto None = CarryMode::None;

// Draw every sheet / pick every sheet by rank where the recipe allows it / the usual boundary.
constexpr uint64_t kAlwaysDrawn = 0;
constexpr uint64_t kNeverDrawn = kManySheets;

Problems PairsOf(const SetSheet& sheet) {
    Problems pairs;
    for (const ProblemSlot& slot : sheet.Problems) pairs.push_back({slot.First, slot.Second});
    return pairs;
}

struct RecipeCase {
    const char* name;
    Operation op;
    int32_t count;
    std::function<void(SheetRecipe&)> setUp;
};

SheetRecipe RecipeOf(const RecipeCase& c) {
    SheetRecipe recipe = ZeroRecipe(c.op, c.count);
    c.setUp(recipe);
    return recipe;
}

// Recipes that allow at least 200 sheets, from millions of problems down to six.
const RecipeCase kRecipes[] = {
    {"three-digit addition", Operation::Add, 18,
     [](SheetRecipe& r) {
         for (DigitPlace p : {I, J, H}) SetPlace(r, p, 0, 9, 0, 9);
     }},
    {"a carry in every place", Operation::Add, 18,
     [](SheetRecipe& r) {
         for (DigitPlace p : {I, J, H, S}) SetPlace(r, p, 0, 9, 0, 9, Required);
     }},
    {"borrow, then none", Operation::Subtract, 15,
     [](SheetRecipe& r) {
         SetPlace(r, I, 0, 9, 0, 9, Required);
         SetPlace(r, J, 0, 9, 0, 9, None);
         SetPlace(r, H, 0, 9, 0, 9);
     }},
    {"four-digit subtraction", Operation::Subtract, 18,
     [](SheetRecipe& r) {
         for (DigitPlace p : {I, J, H, S}) SetPlace(r, p, 0, 9, 0, 9);
     }},
    {"one digit that carries", Operation::Add, 9,
     [](SheetRecipe& r) { SetPlace(r, I, 0, 9, 0, 9, Required); }},
    {"tens carry after a ones carry", Operation::Add, 12,
     [](SheetRecipe& r) {
         SetPlace(r, I, 0, 9, 0, 9);
         SetPlace(r, J, 0, 4, 0, 5, Required);
     }},
    // One attempt in twenty holds, so a set takes long enough to be made on several threads.
    {"a rare carry into the tens", Operation::Add, 18,
     [](SheetRecipe& r) {
         SetPlace(r, I, 0, 9, 0, 1);
         SetPlace(r, J, 0, 9, 0, 0, Required);
         for (DigitPlace p : {H, S, DigitPlace::M}) SetPlace(r, p, 0, 9, 0, 9);
     }},
    {"twenty problems", Operation::Add, 9, [](SheetRecipe& r) { SetPlace(r, I, 0, 3, 0, 4); }},
    {"six problems only", Operation::Subtract, 9,
     [](SheetRecipe& r) { SetPlace(r, I, 1, 3, 0, 1); }},
};

// The recipe of kRecipes called `name`.
SheetRecipe Named(std::string_view name) {
    for (const RecipeCase& c : kRecipes) {
        if (c.name == name) return RecipeOf(c);
    }
    throw std::invalid_argument("no such recipe");
}

// Every sheet keeps every rule of a single sheet, and no two sheets of the set are the same.
void ExpectSoundSet(const SheetRecipe& recipe, const ClassSet& set, int32_t first, int32_t sheets) {
    ASSERT_EQ(set.status, SetStatus::Ready);
    ASSERT_EQ(set.sheets.size(), static_cast<size_t>(sheets));
    const int32_t perSheet = ProblemSpace(recipe).ProblemsPerSheet();
    std::set<Problems> seen;
    for (size_t i = 0; i < set.sheets.size(); ++i) {
        const SetSheet& sheet = set.sheets[i];
        SCOPED_TRACE(::testing::Message() << "sheet " << sheet.Number);
        EXPECT_EQ(sheet.Number, first + static_cast<int32_t>(i));
        EXPECT_EQ(static_cast<int32_t>(sheet.Problems.size()), perSheet);
        EXPECT_EQ(sheet.Shortfall, perSheet < recipe.count);
        std::set<Pair> onSheet;
        for (const ProblemSlot& slot : sheet.Problems) {
            EXPECT_EQ(BrokenRule(recipe, slot.First, slot.Second), "")
                << slot.First << ", " << slot.Second;
            EXPECT_EQ(slot.FirstText, IntToStr(slot.First));
            EXPECT_EQ(slot.SecondText, IntToStr(slot.Second));
            onSheet.insert({slot.First, slot.Second});
        }
        EXPECT_EQ(onSheet.size(), sheet.Problems.size()) << "a problem repeats on the sheet";
        EXPECT_TRUE(seen.insert(PairsOf(sheet)).second) << "the sheet repeats an earlier one";
    }
    EXPECT_EQ(set.shortfall, perSheet < recipe.count);
}

TEST(ClassSet, EverySheetKeepsEveryRuleAndNoTwoAreTheSame) {
    for (const RecipeCase& c : kRecipes) {
        for (uint64_t drawnFrom : {kAlwaysDrawn, kDrawnSheetsFrom, kNeverDrawn}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", drawn from " << drawnFrom);
            const SheetRecipe recipe = RecipeOf(c);
            const ClassSet set = MakeClassSet(recipe, 20261218, 1, 200, 0, drawnFrom);
            ExpectSoundSet(recipe, set, 1, 200);
        }
    }
}

TEST(ClassSet, BothWaysOfMakingSheetsAreTaken) {
    // Full sheets with at least 2^48 orders of their problems are drawn; fewer sheets, or
    // sheets that fall short, are picked by rank.
    EXPECT_TRUE(SetSheetMaker(Named("three-digit addition"), 1).Drawn());
    EXPECT_TRUE(SetSheetMaker(Named("four-digit subtraction"), 1).Drawn());
    EXPECT_TRUE(
        SetSheetMaker(Named("one digit that carries"), 1).Drawn());    // 45 x 44 ... x 37 sheets
    EXPECT_FALSE(SetSheetMaker(Named("twenty problems"), 1).Drawn());  // 20 x 19 ... x 12
    EXPECT_FALSE(SetSheetMaker(Named("six problems only"), 1).Drawn());
    // Short sheets are never drawn, and a count too large to hold never picked.
    EXPECT_FALSE(SetSheetMaker(Named("six problems only"), 1, kAlwaysDrawn).Drawn());
    EXPECT_FALSE(SetSheetMaker(Named("one digit that carries"), 1, kNeverDrawn).Drawn());
    EXPECT_TRUE(SetSheetMaker(Named("three-digit addition"), 1, kNeverDrawn).Drawn());
}

TEST(ClassSet, ASheetDependsOnTheKeyAndItsNumberAlone) {
    const int32_t first = 17;
    for (const RecipeCase& c : kRecipes) {
        SCOPED_TRACE(c.name);
        const SheetRecipe recipe = RecipeOf(c);
        const ClassSet whole = MakeClassSet(recipe, 99, first, 200, 1);
        ASSERT_EQ(whole.status, SetStatus::Ready);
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
        EXPECT_LT(same, 5);
    }
}

TEST(ClassSet, ADrawnSheetIsTheSheetGenerateSheetDrawsFromTheSameSeed) {
    struct Case {
        const char* name;
        std::function<void(testing::FakeHost&)> setUp;
    };
    const Case cases[] = {
        {"three-digit addition",
         [](testing::FakeHost& h) {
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
        host.countIndex = 3;
        c.setUp(host);
        const SheetRecipe recipe = MakeRecipe(host);
        const SetSheetMaker maker(recipe, 4242);
        ASSERT_TRUE(maker.Drawn());
        for (int32_t number : {1, 2, -7, 100000}) {
            SCOPED_TRACE(number);
            SheetState state;
            RandSeed(SheetSeed(4242, number));
            ASSERT_EQ(GenerateSheet(host, state), kFailMarkClear);
            ASSERT_EQ(state.ProblemCount, 18);
            const SetSheet sheet = maker.Sheet(number);
            ASSERT_EQ(sheet.Problems.size(), 18u);
            for (int k = 1; k <= 18; ++k) {
                EXPECT_EQ(sheet.Problems[static_cast<size_t>(k - 1)].First, state.Table[k].First);
                EXPECT_EQ(sheet.Problems[static_cast<size_t>(k - 1)].Second, state.Table[k].Second);
            }
        }
    }
}

TEST(ClassSet, PickedSheetsDifferUpToAsManyAsTheRecipeAllows) {
    // Ones 0-1 for both operands: four problems, so 4! = 24 sheets of all four in some order.
    SheetRecipe four = ZeroRecipe();
    SetPlace(four, I, 0, 1, 0, 1);
    std::set<Problems> everyOrder;
    Problems problems = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    do {
        everyOrder.insert(problems);
    } while (std::next_permutation(problems.begin(), problems.end()));
    for (int32_t first : {1, -5, 1000, std::numeric_limits<int32_t>::max() - 23,
                          std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(first);
        const ClassSet set = MakeClassSet(four, 5, first, 24);
        ExpectSoundSet(four, set, first, 24);
        std::set<Problems> made;
        for (const SetSheet& sheet : set.sheets) made.insert(PairsOf(sheet));
        EXPECT_EQ(made, everyOrder);
    }
    const SetSheetMaker maker(four, 5);
    EXPECT_EQ(PairsOf(maker.Sheet(3)), PairsOf(maker.Sheet(3 + 24)));
    EXPECT_NE(PairsOf(maker.Sheet(3)), PairsOf(maker.Sheet(4)));

    // One more sheet than there are.
    const ClassSet tooMany = MakeClassSet(four, 5, 1, 25);
    EXPECT_EQ(tooMany.status, SetStatus::TooFewSheets);
    EXPECT_EQ(tooMany.allowedSheets, 24u);
    EXPECT_TRUE(tooMany.sheets.empty());
    EXPECT_EQ(SetWarningText(tooMany),
              "今の条件では、ちがう問題のプリントは24枚までしか作れません。");

    // Five problems in every order, and 120 sheets of four of 45 problems' ... all different.
    SheetRecipe five = ZeroRecipe();
    SetPlace(five, I, 0, 4, 0, 0);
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
        for (int32_t sheets : {1, 200}) {
            const ClassSet set = MakeClassSet(recipe, 3, 1, sheets);
            EXPECT_EQ(set.status, SetStatus::TooFewProblems);
            EXPECT_EQ(set.allowedProblems, static_cast<uint64_t>(c.problems));
            EXPECT_EQ(set.fewestProblems, c.problems);
            EXPECT_TRUE(set.sheets.empty());
            EXPECT_EQ(SetWarningText(set), "今の条件では、ちがう問題は" +
                                               std::to_string(c.problems) +
                                               "問しか作れません。1枚に4問以上ないと、"
                                               "プリントは作れません。");
        }
    }
}

TEST(ClassSet, DrawnSheetsThatMatchAreRefusedNotRedrawn) {
    // Nine problems a sheet out of nine: 9! sheets, few enough that 200 drawn ones match now
    // and then. Drawing them anyway shows that a match is found and told.
    SheetRecipe nine = ZeroRecipe();
    SetPlace(nine, I, 0, 2, 0, 2);
    int refused = 0;
    for (uint64_t key = 1; key <= 100; ++key) {
        SCOPED_TRACE(key);
        const ClassSet drawn = MakeClassSet(nine, key, 1, 200, 0, kAlwaysDrawn);
        if (drawn.status == SetStatus::Ready) {
            ExpectSoundSet(nine, drawn, 1, 200);
            continue;
        }
        ASSERT_EQ(drawn.status, SetStatus::RepeatedSheet);
        ++refused;
        EXPECT_TRUE(drawn.sheets.empty());
        EXPECT_NE(drawn.repeated[0], drawn.repeated[1]);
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
    EXPECT_LT(refused, 20);
}

TEST(ClassSet, SheetsThatFallShortAreMadeAndTold) {
    // Six problems for sheets of nine: every sheet holds all six, in 720 orders.
    const SheetRecipe six = Named("six problems only");
    const ClassSet set = MakeClassSet(six, 8, 1, 30);
    ExpectSoundSet(six, set, 1, 30);
    EXPECT_TRUE(set.shortfall);
    EXPECT_EQ(set.fewestProblems, 6);
    EXPECT_EQ(SetWarningText(set), kShortfallText);
    EXPECT_EQ(SetWarningText(MakeClassSet(Named("three-digit addition"), 8, 1, 30)), "");
}

TEST(ClassSet, RefusesSetSizesAndNumbersOutOfRange) {
    const SheetRecipe recipe = Named("three-digit addition");
    const int32_t last = std::numeric_limits<int32_t>::max();
    for (const auto& [first, sheets] :
         {Pair{1, 0}, Pair{1, -1}, Pair{1, 201}, Pair{last, 2}, Pair{last - 198, 200}}) {
        SCOPED_TRACE(::testing::Message() << first << " " << sheets);
        EXPECT_THROW(MakeClassSet(recipe, 1, first, sheets), std::out_of_range);
    }
    EXPECT_EQ(MakeClassSet(recipe, 1, last - 199, 200).status, SetStatus::Ready);
    EXPECT_EQ(MakeClassSet(recipe, 1, last, 1).status, SetStatus::Ready);
}

TEST(ClassSet, PutsASheetOnTheStateForDrawing) {
    const SetSheet sheet = MakeSetSheet(Named("one digit that carries"), 12, 31);
    SheetState state;
    state.Table[12] = {1, 2, "1", "2"};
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
}

TEST(ClassSet, SheetsOfAKeyStayTheSameFromOneVersionToTheNext) {
    // A pupil's lost sheet is made again from its key and number, perhaps by a later version
    // of the program: how a sheet follows from them must never change. One drawn and one
    // picked sheet, written down when this way of making sets was introduced.
    const SetSheet drawn = MakeSetSheet(Named("three-digit addition"), 20261218, 17);
    const SetSheet picked = MakeSetSheet(Named("twenty problems"), 20261218, 17);
    ASSERT_EQ(drawn.Problems.size(), 18u);
    ASSERT_EQ(picked.Problems.size(), 9u);
    const Problems drawnPairs = PairsOf(drawn);
    EXPECT_EQ(Problems(drawnPairs.begin(), drawnPairs.begin() + 4),
              (Problems{{645, 498}, {221, 114}, {879, 706}, {540, 609}}));
    EXPECT_EQ(drawnPairs.back(), Pair(849, 722));
    EXPECT_EQ(PairsOf(picked),
              (Problems{{2, 4}, {0, 0}, {0, 2}, {1, 3}, {0, 1}, {3, 2}, {3, 0}, {1, 2}, {3, 3}}));
}

}  // namespace
}  // namespace sumivex
