// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/problem_space.h"

#include <algorithm>
#include <stdexcept>

namespace sumivex {

namespace {

// Whether a place with carry mode `mode` accepts the digits f and s when `in` (0 or 1) comes
// from below; `up` is what it then passes to the place above (0 or 1).
bool Accepts(Operation op, CarryMode mode, int32_t f, int32_t s, int32_t in, int32_t& up) {
    up = 0;
    switch (op) {
        case Operation::Add:
            up = f + s + in > 9 ? 1 : 0;
            break;
        case Operation::Subtract:
            up = f - s - in < 0 ? 1 : 0;
            break;
    }
    switch (mode) {
        case CarryMode::Required:
            return up == 1;
        case CarryMode::None:
            return up == 0;
        case CarryMode::Mixed:
            return true;
    }
    return false;
}

// Whether a carry out of the ten-thousands place still makes a problem.
bool CarriesPastTheTop(Operation op) {
    switch (op) {
        case Operation::Add:
            return true;
        case Operation::Subtract:
            return false;
    }
    return false;
}

}  // namespace

ProblemSpace::ProblemSpace(const SheetRecipe& recipe)
    : op_(recipe.op), count_(recipe.count), places_(recipe.places) {
    const size_t top = places_.size();
    // Past the ten-thousands place, an addition may still carry (a six-digit sum), but a
    // subtraction that borrows there has a negative difference.
    completions_[top] = {1, CarriesPastTheTop(op_) ? 1u : 0u};
    for (size_t p = top; p-- > 0;) {
        const DigitRanges& r = places_[p].ranges;
        for (int32_t in = 0; in <= 1; ++in) {
            uint64_t ways = 0;
            for (int32_t f = r.lowFirst; f <= r.highFirst; ++f) {
                for (int32_t s = r.lowSecond; s <= r.highSecond; ++s) {
                    int32_t up = 0;
                    if (Accepts(op_, places_[p].mode, f, s, in, up))
                        ways += completions_[p + 1][static_cast<size_t>(up)];
                }
            }
            completions_[p][static_cast<size_t>(in)] = ways;
        }
    }
}

int32_t ProblemSpace::ProblemsPerSheet() const {
    // Compared in 64 bits, since Problems() can exceed int32_t; the smaller value is at most
    // count_ and so fits.
    return static_cast<int32_t>(std::min<uint64_t>(Problems(), static_cast<uint64_t>(count_)));
}

uint64_t ProblemSpace::Sheets() const {
    const uint64_t problems = Problems();
    if (problems == 0) return 0;
    uint64_t sheets = 1;
    for (int32_t k = 0; k < ProblemsPerSheet(); ++k) {
        // Ten problems with three on a sheet give 10 * 9 * 8 = 720. No factor reaches zero,
        // because k stays below the number of problems.
        if (__builtin_mul_overflow(sheets, problems - static_cast<uint64_t>(k), &sheets))
            return kManySheets;
    }
    return sheets;
}

Operands ProblemSpace::Nth(uint64_t index) const {
    if (index >= Problems()) throw std::out_of_range("problem rank out of range");
    Operands result;
    int32_t in = 0;
    for (size_t p = 0; p < places_.size(); ++p) {
        const DigitRanges& r = places_[p].ranges;
        const int32_t weight = PlaceWeight(kDrawOrder[p]);
        bool chosen = false;
        for (int32_t f = r.lowFirst; f <= r.highFirst && !chosen; ++f) {
            for (int32_t s = r.lowSecond; s <= r.highSecond && !chosen; ++s) {
                int32_t up = 0;
                if (!Accepts(op_, places_[p].mode, f, s, in, up)) continue;
                const uint64_t ways = completions_[p + 1][static_cast<size_t>(up)];
                // With index 7, a pair with 5 ways is skipped and leaves 2; a next pair with 4
                // ways is chosen, and 2 goes on as the rank within the places above. A pair with 0
                // ways is never chosen.
                if (index < ways) {
                    result.First += f * weight;
                    result.Second += s * weight;
                    in = up;
                    chosen = true;
                } else {
                    index -= ways;
                }
            }
        }
    }
    return result;
}

}  // namespace sumivex
