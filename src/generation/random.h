#pragma once

#include <cstdint>

namespace sumivex {

// A replacement source of random numbers, installed by tests through ScopedRandomScript so
// that the exact sequence of draws can be scripted and checked.
class RandomScript {
public:
    virtual ~RandomScript() = default;
    // Returns the next number for a draw from [0, n); n == 0 stands for the whole 32-bit range.
    virtual uint32_t Next(uint32_t n) = 0;
};

namespace detail {

// The program-wide generator: xoshiro256++ (Blackman and Vigna).
struct RandomState {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                     0x2545F4914F6CDD1Dull};
};
inline RandomState g_random;
inline RandomScript* g_script = nullptr;

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

inline uint64_t Next64() {
    uint64_t* s = g_random.s;
    const uint64_t result = Rotl(s[0] + s[3], 23) + s[0];
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

}  // namespace detail

// A uniform random integer in [0, n) from the program-wide generator; n == 0 stands for
// 2^32, that is any 32-bit value. Lemire's multiply-and-reject keeps the draw unbiased.
inline uint32_t Random(uint32_t n) {
    if (detail::g_script != nullptr) [[unlikely]]
        return detail::g_script->Next(n);
    uint32_t x = static_cast<uint32_t>(detail::Next64() >> 32);
    if (n == 0) return x;
    uint64_t m = uint64_t{x} * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) [[unlikely]] {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            x = static_cast<uint32_t>(detail::Next64() >> 32);
            m = uint64_t{x} * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Seeds the program-wide generator from the system's high-resolution clock. The main window
// calls it once at start-up; nothing else does.
void Randomize();

// Seeds the program-wide generator with a fixed value (benchmarks and tests).
void RandSeed(uint64_t seed);

// Installs `script` as the source of every Random() call while this object lives.
class ScopedRandomScript {
public:
    explicit ScopedRandomScript(RandomScript& script) : previous_(detail::g_script) {
        detail::g_script = &script;
    }
    ~ScopedRandomScript() { detail::g_script = previous_; }
    ScopedRandomScript(const ScopedRandomScript&) = delete;
    ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;

private:
    RandomScript* previous_;
};

}  // namespace sumivex
