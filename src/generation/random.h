// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sumivex {

// SplitMix64's finaliser: a bijection of 64-bit values in which every input bit changes about
// half of the output bits; for deriving independent seeds from related numbers.
constexpr uint64_t Mix64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A replacement source of random numbers, installed by tests through ScopedRandomScript so
// that the exact sequence of draws can be scripted and checked.
class RandomScript {
  public:
    virtual ~RandomScript() = default;
    // Returns the next number for a draw from [0, n); n == 0 stands for the whole 32-bit range.
    virtual uint32_t Next(uint32_t n) = 0;
};

// wyrand (Wang Yi): a Weyl sequence mixed by one 64 x 64 -> 128-bit multiplication. Its state
// advances by a single addition, so draws do not wait on each other; it passes the usual
// statistical batteries.
class Wyrand {
  public:
    // Seeds the state from `seed` through SplitMix64.
    void Seed(uint64_t seed);

    // The next 64-bit number.
    uint64_t Next64() {
        state_ += 0xA0761D6478BD642Full;
        const Uint128 m = static_cast<Uint128>(state_) * (state_ ^ 0xE7037ED1A0B428DBull);
        return static_cast<uint64_t>(m >> 64) ^ static_cast<uint64_t>(m);
    }

    // The next 32-bit number: each 64-bit output gives two, its high half first.
    uint32_t Next32() {
        if (hasSpare_) {
            hasSpare_ = false;
            return spare_;
        }
        const uint64_t v = Next64();
        spare_ = static_cast<uint32_t>(v);
        hasSpare_ = true;
        return static_cast<uint32_t>(v >> 32);
    }

    // A uniform integer in [0, n); n == 0 stands for 2^32. Lemire's multiply-and-reject keeps
    // the draw unbiased with one multiplication in the common case.
    uint32_t Below(uint32_t n) {
        uint32_t result = 0;
        while (!Fits(Next32(), n, result)) {
        }
        return result;
    }

    // The same as `a = Below(nA); b = Below(nB);`, with one 64-bit output in the common case.
    void BelowPair(uint32_t nA, uint32_t nB, uint32_t& a, uint32_t& b);

  private:
    __extension__ typedef unsigned __int128 Uint128;

    // Maps the 32-bit number `x` into [0, n) as `result`; false when `x` falls in the biased
    // remainder and a fresh number must be drawn instead.
    [[gnu::always_inline]] static bool Fits(uint32_t x, uint32_t n, uint32_t& result) {
        if (n == 0) [[unlikely]] {
            result = x;
            return true;
        }
        const uint64_t m = uint64_t{x} * n;
        const uint32_t low = static_cast<uint32_t>(m);
        result = static_cast<uint32_t>(m >> 32);
        return low >= n || low >= (0u - n) % n;
    }

    struct PairDraw;

    // The rare paths of a pair draw take the generator by value and hand it back with the two
    // numbers, so that neither the generator of a tight loop nor its results ever have their
    // address taken, and all can stay in registers.
    static PairDraw SlowPair(Wyrand engine, uint32_t nA, uint32_t nB);

    // After a pair draw from `v` in which a half fell in the biased remainder: when the high
    // half failed, the low half is the next number of the stream and the retry for `a` takes it.
    static PairDraw RetryPair(Wyrand engine, uint64_t v, bool fitsA, uint32_t nA, uint32_t nB);

    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    uint32_t spare_ = 0;
    bool hasSpare_ = false;
};

struct Wyrand::PairDraw {
    Wyrand engine;
    uint32_t a;
    uint32_t b;
};

[[gnu::always_inline]] inline void Wyrand::BelowPair(uint32_t nA, uint32_t nB, uint32_t& a,
                                                     uint32_t& b) {
    if (!hasSpare_) [[likely]] {
        const uint64_t v = Next64();
        uint32_t x = 0;
        uint32_t y = 0;
        const bool fitsA = Fits(static_cast<uint32_t>(v >> 32), nA, x);
        const bool fitsB = Fits(static_cast<uint32_t>(v), nB, y);
        if (fitsA && fitsB) [[likely]] {
            a = x;
            b = y;
            return;
        }
        const PairDraw draw = RetryPair(*this, v, fitsA, nA, nB);
        *this = draw.engine;
        a = draw.a;
        b = draw.b;
    } else {
        const PairDraw draw = SlowPair(*this, nA, nB);
        *this = draw.engine;
        a = draw.a;
        b = draw.b;
    }
}

namespace detail {
inline Wyrand g_random;
// Global, not passed in: every draw of the generation reaches it through Random(), and a
// parameter down every caller would slow the tightest loops; tests install one through
// ScopedRandomScript.
inline RandomScript* g_script = nullptr;
}  // namespace detail

// A uniform random integer in [0, n) from the program-wide generator; n == 0 stands for
// 2^32, that is any 32-bit value.
inline uint32_t Random(uint32_t n) {
    if (detail::g_script != nullptr) [[unlikely]]
        return detail::g_script->Next(n);
    return detail::g_random.Below(n);
}

namespace detail {

// Draws through an installed script, one call per number.
struct ScriptDraws {
    RandomScript* script;
    uint32_t operator()(uint32_t n) { return script->Next(n); }
    void Pair(uint32_t nA, uint32_t nB, uint32_t& a, uint32_t& b) {
        a = script->Next(nA);
        b = script->Next(nB);
    }
    // Runs `loop(draws)` with the same draws.
    template <typename Loop>
    void Locally(Loop&& loop) {
        loop(*this);
    }
};

// Draws from a generator held in a local variable.
struct EngineDraws {
    Wyrand& engine;
    uint32_t operator()(uint32_t n) { return engine.Below(n); }
    void Pair(uint32_t nA, uint32_t nB, uint32_t& a, uint32_t& b) {
        engine.BelowPair(nA, nB, a, b);
    }
    // Runs `loop(draws)` on a copy of the generator in a variable of its own, put back
    // afterwards, so that a tight loop keeps the state in registers even when this object's
    // generator lives in memory.
    template <typename Loop>
    void Locally(Loop&& loop) {
        Wyrand local = engine;
        EngineDraws draws{local};
        loop(draws);
        engine = local;
    }
};

}  // namespace detail

// Runs `loop(draws)`, where `draws(n)` gives the same numbers, in the same order, as Random(n)
// and `draws.Pair(nA, nB, a, b)` the same as two such calls. Without a script the program-wide
// generator is taken into a local copy for the loop, so that its state stays in registers, and
// put back afterwards; no other draw may happen meanwhile.
template <typename Loop>
inline void WithRandomDraws(Loop&& loop) {
    if (RandomScript* script = detail::g_script; script != nullptr) [[unlikely]] {
        detail::ScriptDraws draws{script};
        loop(draws);
        return;
    }
    Wyrand engine = detail::g_random;
    struct PutBack {
        Wyrand& engine;
        ~PutBack() { detail::g_random = engine; }
    } putBack{engine};
    detail::EngineDraws draws{engine};
    loop(draws);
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
