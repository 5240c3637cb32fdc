// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/scripted_random.h"

namespace sumivex {
namespace {

std::vector<uint32_t> Draws(int count, uint32_t n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random(n));
    return out;
}

TEST(Random, StaysInRange) {
    RandSeed(1);
    for (uint32_t n : {1u, 2u, 3u, 7u, 10u, 1000u, 0x80000001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(n);
        for (uint32_t v : Draws(2000, n)) ASSERT_LT(v, n);
    }
}

TEST(Random, SingleValueRangeAlwaysGivesZero) {
    RandSeed(2);
    for (uint32_t v : Draws(100, 1)) EXPECT_EQ(v, 0u);
}

TEST(Random, IsRoughlyUniform) {
    // 100000 draws of a digit: each count within 5 % of 10000 (about 16 standard deviations
    // for a fair generator; a biased bounded draw or a stuck state fails it).
    RandSeed(3);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) ++counts[Random(10)];
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, ZeroStandsForTheWhole32BitRange) {
    RandSeed(4);
    bool high = false;
    for (uint32_t v : Draws(64, 0)) high = high || v >= 0x80000000u;
    EXPECT_TRUE(high);
}

TEST(Random, SameSeedSameSequenceAndRandomizeMovesOn) {
    RandSeed(42);
    const auto first = Draws(32, 1000);
    RandSeed(42);
    EXPECT_EQ(Draws(32, 1000), first);
    Randomize();
    EXPECT_NE(Draws(32, 1000), first);
}

TEST(Random, ScriptReplacesTheGeneratorWhileInstalled) {
    RandSeed(5);
    const auto expected = Draws(4, 100);
    RandSeed(5);
    {
        testing::ScriptedRandom script({3, 1});
        EXPECT_EQ(Random(10), 3u);
        EXPECT_EQ(Random(4), 1u);
        EXPECT_EQ(script.requested(), (std::vector<uint32_t>{10, 4}));
    }
    // The generator was not touched while the script was in place.
    EXPECT_EQ(Draws(4, 100), expected);
}

}  // namespace
}  // namespace sumivex

namespace sumivex {
namespace {

TEST(Wyrand, PairDrawsEqualTwoSingleDraws) {
    // Ranges just above 2^31 reject almost half of all numbers, so every retry path is taken;
    // 0 is the whole range, and single draws in between put the stream at odd positions.
    const uint32_t ranges[] = {1, 2, 10, 0x80000001u, 0xFFFFFFFFu, 0, 7, 0x80000001u};
    Wyrand pairs;
    Wyrand singles;
    pairs.Seed(11);
    singles.Seed(11);
    for (int round = 0; round < 2000; ++round) {
        const uint32_t nA = ranges[round % 8];
        const uint32_t nB = ranges[(round / 8) % 8];
        uint32_t a = 0;
        uint32_t b = 0;
        pairs.BelowPair(nA, nB, a, b);
        ASSERT_EQ(a, singles.Below(nA)) << "round " << round;
        ASSERT_EQ(b, singles.Below(nB)) << "round " << round;
        if (round % 5 == 0) {
            ASSERT_EQ(pairs.Below(nB), singles.Below(nB));
        }
    }
}

}  // namespace
}  // namespace sumivex
