#include "src/generation/random.h"

#include <chrono>

namespace sumivex {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandSeed(uint64_t seed) {
    // SplitMix64 spreads any seed, zero included, over the whole state, which is never all zero.
    for (uint64_t& word : detail::g_random.s) word = SplitMix64(seed);
}

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<uint64_t>(ticks));
}

}  // namespace sumivex
