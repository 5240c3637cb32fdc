// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/generation/int32_math.h"

namespace sumivex {
namespace {

// Pins Round, which turns a double into a 64-bit integer with ties going to the even neighbour,
// and the 32-bit helpers that wrap where Round saturates.
TEST(Round, HalvesGoToTheEvenInteger) {
    struct Case {
        double x;
        int64_t expected;
    };
    // 2.5 and 3.5 go to 2 and 4, so ties move down as well as up. The literal 9007199254740993.0
    // is 2^53 + 1, which a double cannot hold; it is already ...992 when Round receives it.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999, 0},
        {0.50000001, 1},
        {-0.50000001, -1},
        {1.4, 1},
        {1.6, 2},
        {-1.6, -2},
        {232.5, 232},
        {139.5, 140},
        {4944.5, 4944},
        {248.0, 248},
        {92.999, 93},
        {4503599627370495.5, 4503599627370496},  // the largest doubles with a fraction
        {9007199254740993.0, 9007199254740992},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Round(c.x), c.expected);
    }
}

TEST(Round, OutOfRangeSaturatesAndNanIsZero) {
    EXPECT_EQ(Round(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Round(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Round(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
    // -2^63 is exactly the smallest int64_t, so this is the last value in range and not a
    // saturated one.
    EXPECT_EQ(Round(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Round(std::nan("")), 0);
}

TEST(Int32Math, WrapsInTwosComplement) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(-1, INT32_MIN), INT32_MIN);
    EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
    EXPECT_EQ(WrapTo32(int64_t{1} << 32), 0);
    EXPECT_EQ(WrapTo32(-1), -1);
    // This is 2^32 + 2^31; dropping bit 32 leaves only the sign bit.
    EXPECT_EQ(WrapTo32(0x1'8000'0000LL), INT32_MIN);
}

}  // namespace
}  // namespace sumivex
