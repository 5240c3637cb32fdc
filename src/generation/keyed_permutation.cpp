// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/keyed_permutation.h"

#include <stdexcept>

#include "src/generation/random.h"

namespace sumivex {

namespace {

// Enough rounds for the halves to depend on every bit of the other half and of the key.
constexpr int kRounds = 6;

}  // namespace

KeyedPermutation::KeyedPermutation(uint64_t size, uint64_t key) : size_(size), key_(Mix64(key)) {
    if (size == 0) throw std::invalid_argument("empty permutation");
    while (halfBits_ < 32 && (uint64_t{1} << (2 * halfBits_)) < size) ++halfBits_;
    halfMask_ = (uint64_t{1} << halfBits_) - 1;
}

uint64_t KeyedPermutation::Network(uint64_t x) const {
    uint64_t left = x >> halfBits_;
    uint64_t right = x & halfMask_;
    for (int round = 0; round < kRounds; ++round) {
        const uint64_t f =
            Mix64(key_ ^ (right + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(round + 1)));
        const uint64_t next = left ^ (f & halfMask_);
        left = right;
        right = next;
    }
    return (left << halfBits_) | right;
}

uint64_t KeyedPermutation::operator()(uint64_t x) const {
    if (x >= size_) throw std::out_of_range("permutation index out of range");
    // The network permutes the whole power-of-four range; following its cycle from x until
    // it comes back into 0 .. size-1 keeps it a bijection of that range.
    uint64_t y = Network(x);
    while (y >= size_) y = Network(y);
    return y;
}

}  // namespace sumivex
