// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/digit_pair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/random.h"
#include "tests/support/pick_digit_pair.h"
#include "tests/support/scripted_random.h"

namespace sumivex {
namespace {

using testing::PickDigitPair;
using testing::ScriptedRandom;

// Checks how PickDigitPair draws two digits until a carry condition holds, and what it leaves in
// its reference arguments when it succeeds, gives up or meets an unreadable bound. Pick starts an
// Outcome from marker values, passes it through one call and returns it. Most tests install a
// ScriptedRandom before the call, so the draws are known in advance and requested() tells which
// range sizes were asked for, in order. Two tests seed the real generator instead, because they
// look at results over many draws.
struct Outcome {
    // 77 is neither a digit of the ranges used nor the failure value -1, so an operand that was
    // never written can be told apart from both.
    int32_t first = 77;
    int32_t second = 77;
    int32_t carry = 0;
};

Outcome Pick(const std::string& f1, const std::string& f2, const std::string& s1,
             const std::string& s2, Operation op, CarryMode mode, int32_t carryIn) {
    Outcome o;
    // The carry goes in and comes out through the same variable, so it must be set before the
    // call.
    o.carry = carryIn;
    PickDigitPair(f1, f2, s1, s2, op, mode, o.first, o.second, o.carry);
    return o;
}

// Single-value ranges make every draw the same pair, so one case shows one judgement: an
// accepted pair comes back with the written carry, a rejected one fails after 1001 draws with
// the carry untouched.
TEST(PickDigitPair, JudgesEveryOperationAndMode) {
    struct Case {
        Operation op;
        CarryMode mode;
        int f, s, carryIn;
        bool accepted;
        int carryOut;
    };
    // The judgement includes the incoming carry: 4 + 5 + 1 = 10 carries, while 4 + 5 alone does
    // not. A borrow is a carry of -1, so 4 - 4 - 1 = -1 borrows again. An accepted pair replaces
    // the incoming carry even when it produces none: 0 + 0 + 1 turns a 1 into 0.
    const Case cases[] = {
        {Operation::Add, CarryMode::Required, 5, 5, 0, true, 1},
        {Operation::Add, CarryMode::Required, 4, 5, 1, true, 1},
        {Operation::Add, CarryMode::Required, 4, 5, 0, false, 0},
        {Operation::Add, CarryMode::Required, 9, 9, 1, true, 1},
        {Operation::Add, CarryMode::None, 4, 5, 0, true, 0},
        {Operation::Add, CarryMode::None, 4, 5, 1, false, 1},
        {Operation::Add, CarryMode::None, 9, 0, 1, false, 1},
        {Operation::Add, CarryMode::None, 0, 0, 1, true, 0},
        {Operation::Add, CarryMode::Mixed, 5, 5, 0, true, 1},
        {Operation::Add, CarryMode::Mixed, 4, 5, 0, true, 0},
        {Operation::Add, CarryMode::Mixed, 4, 5, 1, true, 1},
        {Operation::Add, CarryMode::Mixed, 0, 0, 1, true, 0},
        {Operation::Subtract, CarryMode::Required, 3, 4, 0, true, -1},
        {Operation::Subtract, CarryMode::Required, 4, 4, -1, true, -1},
        {Operation::Subtract, CarryMode::Required, 4, 4, 0, false, 0},
        {Operation::Subtract, CarryMode::Required, 9, 0, 0, false, 0},
        {Operation::Subtract, CarryMode::None, 4, 4, 0, true, 0},
        {Operation::Subtract, CarryMode::None, 5, 4, -1, true, 0},
        {Operation::Subtract, CarryMode::None, 4, 4, -1, false, -1},
        {Operation::Subtract, CarryMode::None, 0, 0, -1, false, -1},
        {Operation::Subtract, CarryMode::Mixed, 3, 4, 0, true, -1},
        {Operation::Subtract, CarryMode::Mixed, 4, 4, -1, true, -1},
        {Operation::Subtract, CarryMode::Mixed, 4, 4, 0, true, 0},
        {Operation::Subtract, CarryMode::Mixed, 9, 0, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "op " << static_cast<int>(c.op) << " mode " << static_cast<int>(c.mode)
                     << " f " << c.f << " s " << c.s << " carry " << c.carryIn);
        ScriptedRandom script;
        const std::string f = std::to_string(c.f);
        const std::string s = std::to_string(c.s);
        const Outcome o = Pick(f, f, s, s, c.op, c.mode, c.carryIn);
        if (c.accepted) {
            EXPECT_EQ(o.first, c.f);
            EXPECT_EQ(o.second, c.s);
            // Each draw asks the generator twice, once per operand. Acceptance on the first draw
            // therefore makes 2 requests, and giving up makes 2 x 1001 = 2002.
            EXPECT_EQ(script.requested().size(), 2u);
        } else {
            EXPECT_EQ(o.first, -1);
            EXPECT_EQ(o.second, -1);
            EXPECT_EQ(script.requested().size(), 2002u);
        }
        EXPECT_EQ(o.carry, c.carryOut);
    }
}

TEST(PickDigitPair, TheThousandAndFirstDrawIsJudgedThenGivenUp) {
    // Add, Required, 0..9 twice: the script misses with 0 + 0 until the last draw named.
    struct Case {
        int hitOnDraw;
        bool accepted;
    };
    for (const Case c : {Case{1, true}, Case{1000, true}, Case{1001, false}}) {
        SCOPED_TRACE(c.hitOnDraw);
        // Two zeros for each draw that must miss. With hitOnDraw 1000 that is 1998 zeros, and the
        // 9 + 9 pushed next is draw 1000.
        std::vector<uint32_t> values(static_cast<size_t>(2 * (c.hitOnDraw - 1)), 0);
        values.push_back(9);
        values.push_back(9);
        ScriptedRandom script(values);
        const Outcome o = Pick("0", "9", "0", "9", Operation::Add, CarryMode::Required, 0);
        // The exact count shows that drawing stops at the hit. It is 2000 requests for draw 1000
        // and 2002 for draw 1001, whose pair meets the condition and is still returned as -1.
        EXPECT_EQ(script.requested().size(), static_cast<size_t>(2 * c.hitOnDraw));
        EXPECT_EQ(o.first, c.accepted ? 9 : -1);
        EXPECT_EQ(o.second, c.accepted ? 9 : -1);
        // The last draw was accepted by the judgement, so its carry is written either way.
        EXPECT_EQ(o.carry, 1);
    }
}

TEST(PickDigitPair, ImpossibleConditionFailsAfter1001Draws) {
    // Two digits of 0..4 never carry. Draw d takes the pair (d mod 5, d / 5 mod 5), so the
    // draws go through all 25 pairs, 4 + 4 included, again and again.
    uint32_t call = 0;
    // The counter is captured by reference and must be read for draw before call++ moves it on.
    // Draw 7, for example, is calls 14 and 15, which give 7 % 5 = 2 and 7 / 5 = 1, the pair (2,
    // 1).
    ScriptedRandom script({}, [&call](uint32_t n) {
        const uint32_t draw = call / 2;
        return (call++ % 2 == 0 ? draw : draw / 5) % n;
    });
    const Outcome o = Pick("0", "4", "0", "4", Operation::Add, CarryMode::Required, 0);
    EXPECT_EQ(script.requested(), std::vector<uint32_t>(2 * 1001, 5u));
    EXPECT_FALSE(script.outOfRange());
    EXPECT_EQ(o.first, -1);
    EXPECT_EQ(o.second, -1);
    EXPECT_EQ(o.carry, 0);
}

TEST(PickDigitPair, OnlyFourAndFiveMeetTheConditionWithACarry) {
    RandSeed(8);
    // Of the 30 possible pairs only 4 + 5 + 1 reaches 10. A fair generator misses it in a thousand
    // draws about twice in 10^15 runs, and the fixed seed makes the outcome repeatable.
    Outcome o = Pick("0", "4", "0", "5", Operation::Add, CarryMode::Required, 1);
    EXPECT_EQ(o.first, 4);
    EXPECT_EQ(o.second, 5);
    EXPECT_EQ(o.carry, 1);
    // Without the incoming carry the largest sum is 9, so the same ranges can no longer succeed.
    o = Pick("0", "4", "0", "5", Operation::Add, CarryMode::Required, 0);
    EXPECT_EQ(o.first, -1);
    EXPECT_EQ(o.carry, 0);
}

TEST(PickDigitPair, DrawsFirstOperandBeforeSecondAtEveryDraw) {
    // Ranges of different sizes show which operand each call is for: 0..4 asks for 5 values,
    // 0..9 for 10. The script rejects twice (sum 0 + 0 < 10) and then hits 4 + 6.
    ScriptedRandom script({0, 0, 0, 0, 4, 6});
    const Outcome o = Pick("0", "4", "0", "9", Operation::Add, CarryMode::Required, 0);
    EXPECT_EQ(script.requested(), (std::vector<uint32_t>{5, 10, 5, 10, 5, 10}));
    EXPECT_EQ(o.first, 4);
    EXPECT_EQ(o.second, 6);
}

TEST(PickDigitPair, BothCallsAreMadeForSingleValueRanges) {
    // A range of one value still uses up a request, so the number of requests per draw does not
    // depend on the bounds.
    ScriptedRandom script;
    const Outcome o = Pick("3", "3", "3", "3", Operation::Add, CarryMode::Mixed, 0);
    EXPECT_EQ(script.requested(), (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(o.first, 3);
    EXPECT_EQ(o.second, 3);
}

TEST(PickDigitPair, SwappedBoundsDescribeTheSameRange) {
    for (const auto& [low, high] : {std::pair{"2", "7"}, std::pair{"7", "2"}}) {
        SCOPED_TRACE(std::string(low) + " " + high);
        // Scripted values are offsets from the lower bound: 3 gives 2 + 3 = 5 and 5 gives 2 + 5 =
        // 7. The second operand gets the bounds in the opposite order, so each round has one
        // swapped range.
        ScriptedRandom script({3, 5});
        const Outcome o = Pick(low, high, high, low, Operation::Add, CarryMode::Mixed, 0);
        EXPECT_EQ(script.requested(), (std::vector<uint32_t>{6, 6}));
        EXPECT_EQ(o.first, 5);
        EXPECT_EQ(o.second, 7);
        EXPECT_EQ(o.carry, 1);
    }
}

TEST(PickDigitPair, ConversionErrorNamesTheFirstBadTextAndChangesNothing) {
    struct Case {
        const char *f1, *f2, *s1, *s2;
        const char* named;
    };
    // The first row has two bad texts, "a" and "b", and must name "a": the bounds are read in the
    // order f1, f2, s1, s2.
    const Case cases[] = {
        {"a", "1", "b", "1", "a"}, {"1", "", "b", "1", ""},
        {"1", "1", " ", "x", " "}, {"1", "1", "1", "\xEF\xBC\x95", "\xEF\xBC\x95"},
        {"1", "1", "1", "+", "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        ScriptedRandom script;
        Outcome o;
        o.carry = 1;
        try {
            // Called directly and not through Pick, whose local Outcome would be lost when the
            // exception leaves it. Here o outlives the throw and can be inspected.
            PickDigitPair(c.f1, c.f2, c.s1, c.s2, Operation::Add, CarryMode::Mixed, o.first,
                          o.second, o.carry);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), c.named);
        }
        EXPECT_EQ(o.first, 77);
        EXPECT_EQ(o.second, 77);
        EXPECT_EQ(o.carry, 1);
        // No request at all means that the four texts are converted before the first draw, so a
        // bad last bound does not advance the generator.
        EXPECT_TRUE(script.requested().empty());
    }
}

TEST(PickDigitPair, WidestRangesDrawWithoutOverflow) {
    // Texts set by code may span all 32-bit values: the span wraps to 0, the whole range.
    ScriptedRandom script({0xFFFFFFFFu, 0u});
    // The offset 0xFFFFFFFF from INT32_MIN lands on INT32_MAX, and the offset 0 stays on
    // INT32_MIN. A range of 2^32 values has no 32-bit size of its own, hence the request for 0.
    const Outcome o = Pick("2147483647", "-2147483648", "-2147483648", "2147483647", Operation::Add,
                           CarryMode::Mixed, 0);
    EXPECT_EQ(script.requested(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(o.first, INT32_MAX);
    EXPECT_EQ(o.second, INT32_MIN);
    EXPECT_EQ(o.carry, 0);  // INT32_MAX + INT32_MIN = -1, no carry
}

TEST(PickDigitPair, AcceptedPairsAreUniform) {
    // Add, None, 0..9 twice: 55 pairs qualify; each should come up about equally often.
    RandSeed(9);
    std::vector<int> counts(100, 0);
    for (int i = 0; i < 55000; ++i) {
        const Outcome o = Pick("0", "9", "0", "9", Operation::Add, CarryMode::None, 0);
        ASSERT_LE(o.first + o.second, 9);
        // The pair is packed into one index, so 3 and 4 count at 34. Slots with a digit sum above
        // 9 stay unused.
        ++counts[static_cast<size_t>(o.first * 10 + o.second)];
    }
    // 55000 picks over 55 pairs give 1000 each on average, with a standard deviation of about 31.
    // The tolerance of 160 is thus about five deviations.
    for (int f = 0; f <= 9; ++f)
        for (int s = 0; s <= 9 - f; ++s)
            EXPECT_NEAR(counts[static_cast<size_t>(f * 10 + s)], 1000, 160);
}

}  // namespace
}  // namespace sumivex
