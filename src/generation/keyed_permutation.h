// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sumivex {

// A shuffle of 0 .. size-1 chosen by a key: every key gives a bijection of that range onto
// itself, and different keys give unrelated ones. A balanced Feistel network over the
// smallest even number of bits that holds `size`, walked again while the result lies past the
// range, which takes fewer than four rounds of the network on average.
class KeyedPermutation {
  public:
    // The shuffle of 0 .. size-1 (size >= 1) chosen by `key`.
    KeyedPermutation(uint64_t size, uint64_t key);

    // The place of `x` (0 <= x < size) in the shuffle.
    uint64_t operator()(uint64_t x) const;

  private:
    uint64_t Network(uint64_t x) const;

    uint64_t size_;
    uint64_t key_;
    int halfBits_ = 1;
    uint64_t halfMask_ = 1;
};

}  // namespace sumivex
