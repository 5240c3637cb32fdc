// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/sheet_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/random.h"
#include "tests/support/bad_bound_texts.h"
#include "tests/support/fake_host.h"
#include "tests/support/scripted_random.h"

namespace sumivex {
namespace {

using testing::FakeHost;
using testing::ScriptedRandom;
using Pair = std::pair<int32_t, int32_t>;

// Runs GenerateSheet on a fake window and checks the numbers, texts, count and warning it leaves
// in the state. The fixture seeds the generator, and the tests set bounds, modes and count on
// host_, call Generate and read state_. The host also holds the state's address, so that it can
// keep a copy of the state at the moment a warning box opens. Where the order or number of draws
// matters, a ScriptedRandom replaces the generator for as long as it lives. Together the tests fix
// the order of a run: sheet number, count, bounds, problems, warning, texts.
class GenerateSheetTest : public ::testing::Test {
  protected:
    // Seeded before each test, so that a test's draws do not depend on which tests ran earlier.
    void SetUp() override { RandSeed(20261218); }

    int32_t Generate() { return GenerateSheet(host_, state_); }

    // A set drops repeats, so a size equal to `count` also proves that the problems are distinct.
    // The order of the operands counts: (12, 34) and (34, 12) are two entries.
    std::set<Pair> Pairs(int count) const {
        std::set<Pair> pairs;
        for (int k = 1; k <= count; ++k)
            pairs.insert({state_.Table[k].First, state_.Table[k].Second});
        return pairs;
    }

    // Every slot up to the count holds texts that are the decimal texts of its numbers.
    void ExpectTextsMatchNumbers() const {
        for (int k = 1; k <= state_.ProblemCount; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(state_.Table[k].FirstText, IntToStr(state_.Table[k].First));
            EXPECT_EQ(state_.Table[k].SecondText, IntToStr(state_.Table[k].Second));
        }
    }

    void ExpectShortfallWarning() const {
        // The whole list is compared: one beep, then one box, and nothing else. A host reused for
        // a second run must therefore be made anew first.
        EXPECT_EQ(host_.events, (std::vector<std::string>{"beep", "warning"}));
        ASSERT_EQ(host_.warnings.size(), 1u);
        EXPECT_EQ(host_.beepTypes.front(), 0x40u);
        EXPECT_EQ(host_.warnings[0].text, "今の条件では、指定された問題数が確保できません。");
        EXPECT_EQ(host_.warnings[0].title, "警告");
    }

    SheetState state_;
    // Declared after state_, because its initializer takes the address of state_, which must also
    // outlive it.
    FakeHost host_{&state_};
};

TEST_F(GenerateSheetTest, StartUpDefaultsGiveUpAtProblemTwo) {
    ScriptedRandom script;  // every draw 0: counts the random numbers taken
    EXPECT_EQ(Generate(), kFailMarkClear);
    EXPECT_EQ(state_.ProblemCount, 1);
    EXPECT_EQ(state_.SheetReady, 1);
    EXPECT_EQ(state_.PrintNo, 1);
    EXPECT_EQ(state_.Table[1].FirstText, "0");
    EXPECT_EQ(state_.Table[1].SecondText, "0");
    ExpectShortfallWarning();
    // Problem 1 takes one attempt, problem 2 all 1001; ten numbers an attempt.
    EXPECT_EQ(script.requested().size(), 10u + 1001u * 10u);
    // While the box is open the count is already reduced but no text has been written yet.
    const SheetState& atBox = host_.warnings[0].stateAtBox;
    EXPECT_EQ(atBox.ProblemCount, 1);
    EXPECT_EQ(atBox.SheetReady, 1);
    EXPECT_EQ(atBox.Table[1].FirstText, "");
    // The abandoned attempt was written into slot 2, but slot 2 gets no texts.
    EXPECT_EQ(state_.Table[2].FirstText, "");
}

TEST_F(GenerateSheetTest, SmallSettingsFillWhatTheyAllowThenGiveUp) {
    struct Case {
        const char* name;
        const char *f1, *f2, *s1, *s2;
        // Every problem the bounds allow, so the size is also the count at which the sheet must
        // give up.
        std::set<Pair> pairs;
    };
    const Case cases[] = {
        {"four pairs", "0", "1", "0", "1", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"three pairs", "0", "0", "0", "2", {{0, 0}, {0, 1}, {0, 2}}},
        {"one pair", "3", "3", "5", "5", {{3, 5}}},
        // A range given high bound first is the same range.
        {"four pairs, both swapped", "1", "0", "1", "0", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"three pairs, second swapped", "0", "0", "2", "0", {{0, 0}, {0, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_ = SheetState{};
        // Assigning a new host clears the recorded events and the settings of the previous case.
        // state_ is assigned in place, so its address stays good.
        host_ = FakeHost(&state_);
        host_.count = 18;
        host_.SetBounds(DigitPlace::I, c.f1, c.f2, c.s1, c.s2);
        EXPECT_EQ(Generate(), kFailMarkClear);
        const int expectedCount = static_cast<int>(c.pairs.size());
        EXPECT_EQ(state_.ProblemCount, expectedCount);
        // Equal sets of this size mean that each possible problem was found once and none was
        // repeated.
        EXPECT_EQ(Pairs(expectedCount), c.pairs);
        ExpectTextsMatchNumbers();
        ExpectShortfallWarning();
    }
}

TEST_F(GenerateSheetTest, SubtractionThatCanNeverBeNonNegativeGivesUpAtProblemOne) {
    struct Case {
        const char* name;
        void (*setUp)(FakeHost&);
    };
    const Case cases[] = {
        {"borrow runs out of every place",
         [](FakeHost& h) { h.SetBounds(DigitPlace::I, "0", "4", "5", "9"); }},
        {"ten-thousands must borrow",
         [](FakeHost& h) {
             h.SetBounds(DigitPlace::M, "0", "9", "0", "9");
             h.SetMode(DigitPlace::M, CarryMode::Required);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_ = SheetState{};
        // A mark that shows whether texts are written: with no problem kept, slot 1 must keep its
        // old text.
        state_.Table[1].FirstText = "old";
        host_ = FakeHost(&state_);
        host_.operation = Operation::Subtract;
        c.setUp(host_);
        // The mark is clear although the sheet is empty: it tells of a place that found no digits,
        // not of a problem turned down for its negative difference.
        EXPECT_EQ(Generate(), kFailMarkClear);
        EXPECT_EQ(state_.ProblemCount, 0);
        EXPECT_EQ(state_.Table[1].FirstText, "old");
        ExpectShortfallWarning();
    }
}

TEST_F(GenerateSheetTest, SubtractionNeverHasANegativeDifference) {
    host_.operation = Operation::Subtract;
    host_.count = 18;
    for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H})
        host_.SetBounds(p, "0", "9", "9", "0");
    EXPECT_EQ(Generate(), kFailMarkClear);
    ASSERT_EQ(state_.ProblemCount, 18);
    // A full sheet brings neither beep nor box.
    EXPECT_TRUE(host_.events.empty());
    for (int k = 1; k <= 18; ++k) EXPECT_GE(state_.Table[k].First - state_.Table[k].Second, 0);
    EXPECT_EQ(Pairs(18).size(), 18u);
    ExpectTextsMatchNumbers();
}

TEST_F(GenerateSheetTest, ImpossibleOnesPlaceNoLongerYieldsNegativeOperands) {
    // Ones must carry but no pair of 0..4 reaches ten: every attempt has a failed place and is
    // rejected, so the sheet gives up at once instead of showing operands like -1.
    host_.SetMode(DigitPlace::I, CarryMode::Required);
    // The largest sum is 4 + 4 = 8. The tens and hundreds are left open so that the ones alone can
    // be the cause of the failure.
    host_.SetBounds(DigitPlace::I, "0", "4", "0", "4");
    host_.SetBounds(DigitPlace::J, "0", "9", "0", "9");
    host_.SetBounds(DigitPlace::H, "0", "9", "0", "9");
    state_.Table[1].FirstText = "old";
    // The last attempt still had a place without digits, so the mark stays set.
    EXPECT_EQ(Generate(), kFailMarkSet);
    EXPECT_EQ(state_.ProblemCount, 0);
    EXPECT_EQ(state_.Table[1].FirstText, "old");
    ExpectShortfallWarning();
}

TEST_F(GenerateSheetTest, TensCarryIsFoundOnlyAfterAOnesCarry) {
    host_.count = 18;
    host_.SetBounds(DigitPlace::I, "0", "9", "0", "9");
    host_.SetMode(DigitPlace::J, CarryMode::Required);
    // The largest tens sum is 4 + 5 = 9, so the tens carry only with one more from the ones: 4 + 5
    // + 1 = 10. That leaves 4 and 5 as the only tens digits, as in 47 + 58.
    host_.SetBounds(DigitPlace::J, "0", "4", "0", "5");
    EXPECT_EQ(Generate(), kFailMarkClear);
    ASSERT_EQ(state_.ProblemCount, 18);
    EXPECT_TRUE(host_.events.empty());
    for (int k = 1; k <= 18; ++k) {
        SCOPED_TRACE(k);
        const int32_t first = state_.Table[k].First;
        const int32_t second = state_.Table[k].Second;
        // Dividing the whole number by ten also shows that the places above the tens are zero.
        EXPECT_EQ(first / 10, 4);
        EXPECT_EQ(second / 10, 5);
        EXPECT_GE(first % 10 + second % 10, 10);
    }
    // The tens are fixed, so the 18 distinct problems come from the 45 pairs of ones that reach
    // ten.
    EXPECT_EQ(Pairs(18).size(), 18u);
    ExpectTextsMatchNumbers();
}

TEST_F(GenerateSheetTest, FailMarkIsClearedAtEveryAttempt) {
    // Ones Required 0..9: the script makes the first attempt's ones place miss 1001 times, and
    // the second attempt hit at once. The mark of the failed attempt must not stay on.
    host_.count = 9;
    host_.SetMode(DigitPlace::I, CarryMode::Required);
    host_.SetBounds(DigitPlace::I, "0", "9", "0", "9");
    // A place tries up to 1001 pairs of digits, two numbers each, so 2002 zeros use up the ones: 0
    // + 0 never carries.
    std::vector<uint32_t> script(2 * 1001, 0);  // attempt 1, ones: all misses
    // The other places are still drawn after the ones have failed. Without these eight zeros the
    // two nines would land in the wrong place.
    script.insert(script.end(), 8, 0);          // attempt 1, the other four places
    script.insert(script.end(), {9, 9});        // attempt 2, ones: 9 + 9
    // Once the script runs out, each draw gives the highest digit of its range, so every later
    // attempt is 9 + 9 again. The sheet falls short, but its last attempt has no failed place.
    ScriptedRandom random(script, [](uint32_t n) { return n - 1; });
    EXPECT_EQ(Generate(), kFailMarkClear);
    EXPECT_EQ(state_.Table[1].First, 9);
    EXPECT_EQ(state_.Table[1].Second, 9);
}

TEST_F(GenerateSheetTest, SixDigitSumsAreAccepted) {
    host_.SetMode(DigitPlace::M, CarryMode::Required);
    // The smallest sum is 50000 + 50000 = 100000. An addition may carry out of the top place,
    // whereas a subtraction has no place above it to borrow from.
    host_.SetBounds(DigitPlace::M, "5", "9", "5", "9");
    EXPECT_EQ(Generate(), kFailMarkClear);
    ASSERT_EQ(state_.ProblemCount, 9);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_GE(state_.Table[k].First + state_.Table[k].Second, 100000);
    }
}

TEST_F(GenerateSheetTest, TheThousandAndFirstAttemptNeverCounts) {
    // Ones of the first operand 0..1, all else 0. Problem 1 is 0 + 0; problem 2 repeats it for
    // 1000 attempts, and its 1001st attempt draws 1 + 0, which is new but comes too late.
    std::vector<uint32_t> script(10 + 1000 * 10, 0);
    script.push_back(1);
    ScriptedRandom random(script);
    host_.SetBounds(DigitPlace::I, "0", "1", "0", "0");
    EXPECT_EQ(Generate(), kFailMarkClear);
    EXPECT_EQ(state_.ProblemCount, 1);
    EXPECT_EQ(state_.Table[2].First, 1);  // written, judged, then given up
    EXPECT_EQ(state_.Table[2].FirstText, "");
    ExpectShortfallWarning();
}

// Each range has a different size, from 2 for the first operand's ones up to 10 for its
// ten-thousands, so the sizes requested show which digit each draw was for.
TEST_F(GenerateSheetTest, ConsumesPlacesFromTheOnesUpFirstOperandFirst) {
    host_.SetBounds(DigitPlace::I, "0", "1", "0", "2");
    host_.SetBounds(DigitPlace::J, "0", "3", "0", "4");
    host_.SetBounds(DigitPlace::H, "0", "5", "0", "6");
    host_.SetBounds(DigitPlace::S, "0", "7", "0", "8");
    // The second operand has a single possible digit here, yet it still takes a draw, requested
    // with size 1.
    host_.SetBounds(DigitPlace::M, "9", "0", "1", "1");
    // Each number is added to the low bound. The top place gives 0 + 9 for the first operand and 1
    // + 0 for the second, hence 97531 and 18642.
    ScriptedRandom random({1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, [](uint32_t n) { return n - 1; });
    Generate();
    // Without twenty requests the range copied below would run past the end.
    ASSERT_GE(random.requested().size(), 20u);
    const std::vector<uint32_t> firstTwenty(random.requested().begin(),
                                            random.requested().begin() + 20);
    // The second ten are the next attempt, which must use the places in the same order.
    EXPECT_EQ(firstTwenty, (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1,
                                                  2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(state_.Table[1].First, 97531);
    EXPECT_EQ(state_.Table[1].Second, 18642);
}

TEST_F(GenerateSheetTest, OrderedPairsAreDistinctProblems) {
    // Tens 1..3 and ones 2..4 for both operands; the script draws 12 + 34 and then 34 + 12.
    host_.SetBounds(DigitPlace::J, "1", "3", "1", "3");
    host_.SetBounds(DigitPlace::I, "2", "4", "2", "4");
    // Draws count from the low bound: 0 and 2 give ones 2 and 4, then 0 and 2 give tens 1 and 3,
    // which makes 12 + 34.
    ScriptedRandom random({0, 2, 0, 2, 0, 0, 0, 0, 0, 0,    // 12 + 34
                           2, 0, 2, 0, 0, 0, 0, 0, 0, 0});  // 34 + 12
    Generate();
    EXPECT_EQ(Pair(state_.Table[1].First, state_.Table[1].Second), Pair(12, 34));
    EXPECT_EQ(Pair(state_.Table[2].First, state_.Table[2].Second), Pair(34, 12));
    EXPECT_EQ(state_.Table[2].FirstText, "34");
}

TEST_F(GenerateSheetTest, LaterSmallerSheetKeepsOlderSlots) {
    host_.count = 18;
    host_.SetBounds(DigitPlace::I, "0", "9", "0", "9");
    host_.SetBounds(DigitPlace::J, "0", "9", "0", "9");
    Generate();
    ASSERT_EQ(state_.ProblemCount, 18);
    // A copy, not a reference: the next Generate writes into state_.Table.
    const ProblemTable before = state_.Table;
    host_.count = 9;
    Generate();
    EXPECT_EQ(state_.ProblemCount, 9);
    // The second sheet uses slots 1 to 9. Slots 10 to 18 keep the problems of the first, so
    // readers must go by ProblemCount.
    for (int k = 10; k <= 18; ++k) {
        EXPECT_EQ(state_.Table[k].First, before[k].First);
        EXPECT_EQ(state_.Table[k].FirstText, before[k].FirstText);
        EXPECT_EQ(state_.Table[k].SecondText, before[k].SecondText);
    }
}

TEST_F(GenerateSheetTest, BadBoundTextStopsAfterTheCountIsWritten) {
    for (const testing::BadBoundText& c : testing::kBadBoundTexts) {
        SCOPED_TRACE(c.name);
        state_ = SheetState{};
        state_.ProblemCount = 9;
        state_.PrintNo = 4;
        // An earlier sheet's problem, there to show that the error comes before slot 1 is written.
        state_.Table[1] = {5, 6, "5", "6"};
        host_ = FakeHost(&state_);
        host_.sheetNumber = "12";
        host_.count = 15;
        c.setUp(host_);
        ScriptedRandom random;
        try {
            Generate();
            // Reached only if Generate returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), c.named);
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.named) + "' は整数ではありません");
        }
        // The sheet number, the count and the ready mark are already the new ones when the bad
        // bound stops the run; the table is still the old one.
        EXPECT_EQ(state_.PrintNo, 12);
        EXPECT_EQ(state_.ProblemCount, 15);
        EXPECT_EQ(state_.SheetReady, 1);
        EXPECT_EQ(state_.Table[1].First, 5);
        EXPECT_EQ(state_.Table[1].FirstText, "5");
        EXPECT_TRUE(host_.events.empty());
    }
}

TEST_F(GenerateSheetTest, TheSheetKeepsTheOperationItsTextsWereMadeWith) {
    struct Case {
        const char* name;
        Operation earlier;  // the operation of the sheet in the table before
        Operation chosen;   // the window's choice at this generation
        const char* sheetNumber;
        const char *f1, *f2, *s1, *s2;  // the ones bounds
        Operation kept;
        bool box;     // a shortfall box opens, showing the earlier operation still in force
        bool throws;  // the generation ends with the conversion error
    };
    // The operation in the state changes when the texts are written, not when the sheet starts. In
    // the third case the ones allow only 1 - 0 and 1 - 1, so two problems are kept: the box still
    // sees Add, and the state ends with Subtract. In the fourth no problem is kept, so Add stays.
    const Case cases[] = {
        {"a full sheet takes the choice", Operation::Add, Operation::Subtract, "1", "5", "9", "0",
         "4", Operation::Subtract, false, false},
        {"and back again", Operation::Subtract, Operation::Add, "1", "0", "9", "0", "9",
         Operation::Add, false, false},
        {"a shortfall that keeps problems takes it once their texts are written", Operation::Add,
         Operation::Subtract, "1", "1", "1", "0", "1", Operation::Subtract, true, false},
        {"a shortfall without a problem keeps the earlier sheet's", Operation::Add,
         Operation::Subtract, "1", "0", "4", "5", "9", Operation::Add, true, false},
        {"a bound that is no integer keeps the earlier sheet's", Operation::Add,
         Operation::Subtract, "1", "0", "x", "0", "9", Operation::Add, false, true},
        {"a sheet number that is no integer keeps the earlier sheet's", Operation::Subtract,
         Operation::Add, "abc", "0", "9", "0", "9", Operation::Subtract, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_ = SheetState{};
        state_.GeneratedOperation = c.earlier;
        state_.Table[1] = {5, 6, "5", "6"};
        host_ = FakeHost(&state_);
        host_.operation = c.chosen;
        host_.sheetNumber = c.sheetNumber;
        host_.SetBounds(DigitPlace::I, c.f1, c.f2, c.s1, c.s2);
        bool threw = false;
        try {
            Generate();
        } catch (const ConvertError&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(state_.GeneratedOperation, c.kept);
        // Checked with ASSERT because the next lines read warnings[0].
        ASSERT_EQ(host_.warnings.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(host_.warnings[0].stateAtBox.GeneratedOperation, c.earlier);
        }
    }
}

TEST_F(GenerateSheetTest, BadSheetNumberChangesNothing) {
    // 2147483648 is one more than an int32_t holds, and is refused just like a text that is no
    // number.
    for (const char* text : {"abc", "", " ", "1.0", "2147483648"}) {
        SCOPED_TRACE(text);
        state_ = SheetState{};
        state_.ProblemCount = 12;
        state_.PrintNo = 3;
        host_.sheetNumber = text;
        host_.count = 18;
        try {
            Generate();
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' は整数ではありません");
        }
        // The sheet number is converted before anything is written, unlike the bounds, whose
        // errors come after the count.
        EXPECT_EQ(state_.ProblemCount, 12);
        EXPECT_EQ(state_.PrintNo, 3);
        EXPECT_EQ(state_.SheetReady, 0);
    }
}

TEST_F(GenerateSheetTest, SheetNumberTakesEveryIntegerForm) {
    // A dollar sign marks hexadecimal, so $10 is 16. Negative sheet numbers are taken too.
    for (const auto& [text, value] : {std::pair{"7", 7}, std::pair{"-3", -3}, std::pair{"$10", 16},
                                      std::pair{"2147483647", 2147483647}}) {
        SCOPED_TRACE(text);
        host_.sheetNumber = text;
        host_.SetBounds(DigitPlace::I, "0", "9", "0", "9");
        Generate();
        EXPECT_EQ(state_.PrintNo, value);
    }
}

TEST_F(GenerateSheetTest, CountFollowsTheChoice) {
    // Two open places give 100 x 100 = 10000 problems, enough to fill the sheet for each count on
    // offer.
    host_.SetBounds(DigitPlace::I, "0", "9", "0", "9");
    host_.SetBounds(DigitPlace::J, "0", "9", "0", "9");
    for (int32_t count : kProblemCounts) {
        SCOPED_TRACE(count);
        host_.count = count;
        Generate();
        EXPECT_EQ(state_.ProblemCount, count);
        ExpectTextsMatchNumbers();
    }
}

// Texts that a program could put into the fields: each gives the conversion error naming the
// text, or a sheet whose numbers and texts agree, without undefined behaviour or a hang.
TEST_F(GenerateSheetTest, AnyFieldTextGivesAnErrorOrASoundSheet) {
    const char* texts[] = {"0",  "9",  " 5",        "+3",          "-1",
                           "$A", "12", "x7FFFFFFF", "-2147483648", "2147483647",
                           "a",  "",   "１",        "0x",          "99999999999"};
    for (const char* low : texts) {
        for (const char* high : texts) {
            SCOPED_TRACE(std::string("'") + low + "' '" + high + "'");
            for (Operation op : {Operation::Add, Operation::Subtract}) {
                state_ = SheetState{};
                host_ = FakeHost(&state_);
                host_.operation = op;
                // Each pair is used in both orders. -2147483648 with 2147483647 spans 2^32 values,
                // one more than the largest uint32_t, so computing the size of a range must cope
                // with that.
                host_.SetBounds(DigitPlace::M, low, high, high, low);
                // Always good bounds, so a conversion error can only name one of the two texts
                // under test.
                host_.SetBounds(DigitPlace::I, "0", "9", "0", "9");
                try {
                    Generate();
                    ExpectTextsMatchNumbers();
                    EXPECT_GE(state_.ProblemCount, 0);
                    // A new host asks for nine problems, and a shortfall can only lower that.
                    EXPECT_LE(state_.ProblemCount, 9);
                } catch (const ConvertError& e) {
                    EXPECT_TRUE(e.text() == low || e.text() == high);
                }
            }
        }
    }
}

}  // namespace
}  // namespace sumivex
