// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "src/generation/random.h"

namespace sumivex::fuzz {

// Thrown by SteeredDraws when an input asks for more draws than its budget.
struct BudgetSpent {};

// One number handed out for a draw from [0, n).
struct Draw {
    uint32_t n;      // the bound asked for; 0 stands for 2^32
    uint32_t value;  // the number handed out
};

// Numbers for the program's draws while installed with ScopedRandomScript: after the repeated
// pair, if any (RepeatFirst), the bytes of `steering`, one a draw, reduced into [0, n), so that the
// fuzzer can make chosen pairs and repeats come up; then the numbers of `engine`, exactly as the
// program's generator would give them. Every draw is recorded, and more than `budget` draws throw
// BudgetSpent, which keeps the cost of one input bounded.
class SteeredDraws : public RandomScript {
  public:
    explicit SteeredDraws(Wyrand engine, std::span<const uint8_t> steering = {},
                          size_t budget = std::numeric_limits<size_t>::max())
        : engine_(engine), steering_(steering), budget_(budget) {}

    // Makes the first `draws` numbers alternate between `a` and `b` (reduced into [0, n)),
    // before the steering bytes: one input can then repeat a pair of draws a thousand times.
    void RepeatFirst(size_t draws, uint8_t a, uint8_t b) {
        repeats_ = draws;
        repeated_ = {a, b};
    }

    uint32_t Next(uint32_t n) override {
        if (count_ == budget_) throw BudgetSpent{};
        ++count_;
        uint32_t value = 0;
        if (count_ <= repeats_) {
            value = repeated_[(count_ - 1) % 2];
            if (n != 0) value %= n;
        } else if (next_ < steering_.size()) {
            value = steering_[next_++];
            if (n != 0) value %= n;
        } else {
            value = engine_.Below(n);
        }
        if (record_) draws_.push_back({n, value});
        return value;
    }

    // Stops recording, for inputs whose draws are only counted.
    void StopRecording() { record_ = false; }
    // The draws so far, in order (while recording).
    const std::vector<Draw>& Draws() const { return draws_; }
    // How many draws were asked for.
    size_t Count() const { return count_; }
    // The generator behind the draws after the steering bytes, as it stands now.
    const Wyrand& Engine() const { return engine_; }

  private:
    Wyrand engine_;
    std::span<const uint8_t> steering_;
    size_t budget_;
    size_t repeats_ = 0;
    std::array<uint8_t, 2> repeated_{};
    size_t next_ = 0;
    size_t count_ = 0;
    bool record_ = true;
    std::vector<Draw> draws_;
};

// Whether generators `a` and `b` give the same numbers from here on, which for these
// generators means that they stand in the same state.
inline bool SameStream(Wyrand a, Wyrand b) {
    for (int i = 0; i < 4; ++i) {
        if (a.Next32() != b.Next32()) return false;
    }
    return true;
}

}  // namespace sumivex::fuzz
