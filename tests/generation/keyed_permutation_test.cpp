// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/keyed_permutation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace sumivex {
namespace {

std::vector<uint64_t> Images(uint64_t size, uint64_t key) {
    const KeyedPermutation shuffle(size, key);
    std::vector<uint64_t> images;
    for (uint64_t x = 0; x < size; ++x) images.push_back(shuffle(x));
    return images;
}

TEST(KeyedPermutation, EverySizeAndKeyGivesABijection) {
    // Powers of four and the sizes just around them, where the walk back into the range is
    // longest or not needed at all.
    for (uint64_t size : {1ull, 2ull, 3ull, 4ull, 5ull, 15ull, 16ull, 17ull, 24ull, 120ull, 255ull,
                          256ull, 257ull, 1000ull, 4097ull}) {
        for (uint64_t key : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull, 20261218ull}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " key " << key);
            std::vector<bool> seen(size, false);
            for (uint64_t y : Images(size, key)) {
                ASSERT_LT(y, size);
                ASSERT_FALSE(seen[y]) << y << " twice";
                seen[y] = true;
            }
        }
    }
}

TEST(KeyedPermutation, KeysGiveUnrelatedShufflesThatAreNotTheIdentity) {
    const std::vector<uint64_t> a = Images(1000, 1);
    const std::vector<uint64_t> b = Images(1000, 2);
    int same = 0;
    int fixed = 0;
    for (uint64_t x = 0; x < 1000; ++x) {
        same += a[x] == b[x] ? 1 : 0;
        fixed += a[x] == x ? 1 : 0;
    }
    // A random pair of shuffles agrees at about one place, and a shuffle fixes about one.
    EXPECT_LT(same, 10);
    EXPECT_LT(fixed, 10);
    EXPECT_EQ(Images(1000, 1), a);
}

TEST(KeyedPermutation, HugeSizesStayInRange) {
    for (uint64_t size : {(1ull << 48) - 1, 1ull << 48, 0xFFFFFFFFFFFFFFFEull}) {
        const KeyedPermutation shuffle(size, 7);
        for (uint64_t x : {uint64_t{0}, uint64_t{1}, size / 2, size - 1})
            EXPECT_LT(shuffle(x), size);
    }
}

TEST(KeyedPermutation, RejectsAnEmptyRangeAndPlacesPastIt) {
    EXPECT_THROW(KeyedPermutation(0, 1), std::invalid_argument);
    EXPECT_THROW(KeyedPermutation(10, 1)(10), std::out_of_range);
}

}  // namespace
}  // namespace sumivex
