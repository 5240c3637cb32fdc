// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Signed 32-bit arithmetic that wraps: every result is the two's complement of the exact one,
// at the ends of the range above all.
#include "src/generation/int32_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace sumivex {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The exact result in 64 bits, wrapped by hand into the 32-bit range.
int32_t Wrapped(int64_t exact) {
    int64_t v = exact % (int64_t{1} << 32);
    if (v < 0) v += int64_t{1} << 32;
    return v > kMax ? static_cast<int32_t>(v - (int64_t{1} << 32)) : static_cast<int32_t>(v);
}

struct Case {
    int32_t a, b;
};

const Case kCases[] = {
    {0, 0},         {1, 2},          {-7, 3},        {kMax, 1},
    {kMin, -1},     {kMax, kMax},    {kMin, kMin},   {kMin, kMax},
    {65536, 65536}, {-65536, 65537}, {46341, 46341}, {123456789, -987654321},
    {kMax, -1},     {kMin, 1},
};

TEST(Int32MathTest, AddSubtractAndMultiplyWrapAsTwosComplement) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(WrapAdd(c.a, c.b), Wrapped(int64_t{c.a} + c.b));
        EXPECT_EQ(WrapSub(c.a, c.b), Wrapped(int64_t{c.a} - c.b));
        EXPECT_EQ(WrapMul(c.a, c.b), Wrapped(int64_t{c.a} * c.b));
    }
}

TEST(Int32MathTest, TheEndsOfTheRangeMeet) {
    EXPECT_EQ(WrapAdd(kMax, 1), kMin);
    EXPECT_EQ(WrapSub(kMin, 1), kMax);
    EXPECT_EQ(WrapNeg(kMin), kMin) << "the one value without a negative";
    EXPECT_EQ(WrapNeg(kMax), kMin + 1);
    EXPECT_EQ(WrapNeg(0), 0);
    EXPECT_EQ(WrapNeg(-5), 5);
    EXPECT_EQ(WrapMul(kMin, -1), kMin);
}

TEST(Int32MathTest, NarrowingKeepsTheLow32Bits) {
    struct Narrow {
        int64_t value;
        int32_t want;
    };
    const Narrow cases[] = {
        {0, 0},
        {-1, -1},
        {int64_t{kMax} + 1, kMin},
        {int64_t{kMin} - 1, kMax},
        {int64_t{1} << 32, 0},
        {(int64_t{1} << 32) + 5, 5},
        {-(int64_t{1} << 32) - 5, -5},
        {std::numeric_limits<int64_t>::min(), 0},
        {std::numeric_limits<int64_t>::max(), -1},
    };
    for (const Narrow& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WrapTo32(c.value), c.want);
    }
}

// The helpers are usable in constant expressions, as the generation's tables need.
static_assert(WrapAdd(kMax, 1) == kMin);
static_assert(WrapTo32(int64_t{1} << 32) == 0);

}  // namespace
}  // namespace sumivex
