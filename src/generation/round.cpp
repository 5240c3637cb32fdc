// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/round.h"

#include <cmath>
#include <limits>

namespace sumivex {

int64_t Round(double x) {
    if (std::isnan(x)) return 0;
    // 2^63 is exactly representable; anything at or beyond it cannot be held.
    constexpr double kTwo63 = 9223372036854775808.0;
    if (x >= kTwo63) return std::numeric_limits<int64_t>::max();
    if (x < -kTwo63) return std::numeric_limits<int64_t>::min();
    const double lower = std::floor(x);
    const double diff = x - lower;  // exact for doubles: floor and x share the exponent range
    double result = lower;
    if (diff > 0.5) {
        result = lower + 1.0;
    } else if (diff == 0.5) {
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    if (result >= kTwo63) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(result);
}

}  // namespace sumivex
