// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "src/generation/random.h"

namespace sumivex::testing {

// A random source for tests: hands out scripted numbers and records every requested range.
// Once the script runs out, `fallback` decides (by default 0).
class ScriptedRandom : public RandomScript {
  public:
    explicit ScriptedRandom(std::vector<uint32_t> script = {},
                            std::function<uint32_t(uint32_t)> fallback = nullptr)
        : script_(std::move(script)), fallback_(std::move(fallback)), scope_(*this) {}

    uint32_t Next(uint32_t n) override {
        requested_.push_back(n);
        uint32_t value = 0;
        if (position_ < script_.size()) {
            value = script_[position_++];
        } else if (fallback_) {
            value = fallback_(n);
        }
        if (n != 0 && value >= n) outOfRange_ = true;
        return value;
    }

    // The n of every call so far, in order.
    const std::vector<uint32_t>& requested() const { return requested_; }
    // True when a scripted value did not fit the range it was asked for (a broken script).
    bool outOfRange() const { return outOfRange_; }

  private:
    std::vector<uint32_t> script_;
    std::function<uint32_t(uint32_t)> fallback_;
    size_t position_ = 0;
    std::vector<uint32_t> requested_;
    bool outOfRange_ = false;
    ScopedRandomScript scope_;
};

}  // namespace sumivex::testing
