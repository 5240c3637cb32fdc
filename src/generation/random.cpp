// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/random.h"

#include <chrono>

namespace sumivex {

namespace {

uint64_t SplitMix64(uint64_t& x) { return Mix64(x += 0x9E3779B97F4A7C15ull); }

}  // namespace

void Wyrand::Seed(uint64_t seed) {
    state_ = SplitMix64(seed);
    // A spare kept from the old state would come out first, so equal seeds could give different
    // sequences.
    hasSpare_ = false;
}

Wyrand::PairDraw Wyrand::SlowPair(Wyrand engine, uint32_t nA, uint32_t nB) {
    const uint32_t a = engine.Below(nA);
    const uint32_t b = engine.Below(nB);
    return {engine, a, b};
}

Wyrand::PairDraw Wyrand::RetryPair(Wyrand engine, uint64_t v, bool fitsA, uint32_t nA,
                                   uint32_t nB) {
    uint32_t a = 0;
    if (fitsA) {
        // This half already passed in BelowPair, so the call only recomputes a.
        Fits(static_cast<uint32_t>(v >> 32), nA, a);
    } else {
        // Below(nA) uses up this half before advancing the state, as separate draws would, even if
        // it suited nB.
        engine.spare_ = static_cast<uint32_t>(v);
        engine.hasSpare_ = true;
        a = engine.Below(nA);
    }
    // If fitsA is true, the low half was rejected and no spare is held, so b starts on a fresh
    // output.
    const uint32_t b = engine.Below(nB);
    return {engine, a, b};
}

void RandSeed(uint64_t seed) { detail::g_random.Seed(seed); }

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Seed mixes the ticks, so close clock readings still give very different states.
    RandSeed(static_cast<uint64_t>(ticks));
}

}  // namespace sumivex
