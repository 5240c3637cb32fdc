// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "src/generation/carry_mode.h"
#include "src/generation/operation.h"
#include "src/generation/sheet_settings.h"

namespace sumivex {

// The most draws one place may reject; the draw after them is judged and then given up.
inline constexpr int kMaxRejectedDraws = 1000;

// The ordered bounds of one place: the first operand's digit lies in lowFirst..highFirst, the
// second operand's in lowSecond..highSecond.
struct DigitRanges {
    int32_t lowFirst = 0;
    int32_t highFirst = 0;
    int32_t lowSecond = 0;
    int32_t highSecond = 0;
};

// Converts the four bound texts of a place, in the order first1, first2, second1, second2,
// and orders each pair. The first text that is not an integer throws ConvertError.
DigitRanges ReadRanges(std::string_view first1, std::string_view first2, std::string_view second1,
                       std::string_view second2);
inline DigitRanges ReadRanges(const PlaceBounds& b) {
    return ReadRanges(b.first1, b.first2, b.second1, b.second2);
}

namespace detail {

// A draw from the inclusive range low..high; the span is taken modulo 2^32 so that even the
// widest range of 32-bit values is drawn without overflow (a span of 0 means all 2^32 values).
inline uint32_t Span(int32_t low, int32_t high) {
    return static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
}

// The part of a draw's sum (Add) or difference (Subtract) that does not change from draw to
// draw: the low bounds and the incoming carry, modulo 2^32 like all of this arithmetic.
template <Operation op>
inline uint32_t FixedPart(int32_t lowF, int32_t lowS, int32_t carry) {
    if constexpr (op == Operation::Add) {
        return static_cast<uint32_t>(lowF) + static_cast<uint32_t>(lowS) +
               static_cast<uint32_t>(carry);
    } else {
        return static_cast<uint32_t>(lowF) - static_cast<uint32_t>(lowS) +
               static_cast<uint32_t>(carry);
    }
}

// f + s + c (Add) or f - s + c (Subtract) of the draw rf, rs above the low bounds.
template <Operation op>
inline int32_t DrawValue(uint32_t rf, uint32_t rs, uint32_t fixed) {
    if constexpr (op == Operation::Add) {
        return static_cast<int32_t>(rf + rs + fixed);
    } else {
        return static_cast<int32_t>(rf - rs + fixed);
    }
}

// Judges a draw whose sum or difference with the incoming carry is `value`; on acceptance
// writes the carry passed up into `out`.
template <Operation op, CarryMode mode>
inline bool Judge(int32_t value, int32_t& out) {
    if constexpr (op == Operation::Add) {
        if constexpr (mode == CarryMode::Required) {
            out = 1;
            return value >= 10;
        } else if constexpr (mode == CarryMode::None) {
            out = 0;
            return value <= 9;
        } else {
            out = value > 9 ? 1 : 0;
            return true;
        }
    } else {
        if constexpr (mode == CarryMode::Required) {
            out = -1;
            return value < 0;
        } else if constexpr (mode == CarryMode::None) {
            out = 0;
            return value >= 0;
        } else {
            out = value < 0 ? -1 : 0;
            return true;
        }
    }
}

// The draw loop for one judgement, so that the judgement is fixed while the loop runs.
template <Operation op, CarryMode mode, typename Draws>
inline void DrawUntilAccepted(Draws& random, const DigitRanges& r, int32_t& first, int32_t& second,
                              int32_t& carry) {
    const uint32_t spanF = Span(r.lowFirst, r.highFirst);
    const uint32_t spanS = Span(r.lowSecond, r.highSecond);
    const uint32_t fixed = FixedPart<op>(r.lowFirst, r.lowSecond, carry);
    if constexpr (mode == CarryMode::Mixed) {
        // Every draw is accepted: one pair, with no loop to keep the generator in registers for.
        uint32_t rf = 0;
        uint32_t rs = 0;
        random.Pair(spanF, spanS, rf, rs);
        Judge<op, mode>(DrawValue<op>(rf, rs, fixed), carry);
        first = static_cast<int32_t>(static_cast<uint32_t>(r.lowFirst) + rf);
        second = static_cast<int32_t>(static_cast<uint32_t>(r.lowSecond) + rs);
        return;
    }
    random.Locally([&](auto& local) {
        // Draws 1 to 1000 may be accepted; the 1001st is judged (its carry written when it
        // passes) and then given up whatever the judgement.
        for (int left = kMaxRejectedDraws;; --left) {
            // The first operand's number is taken before the second's.
            uint32_t rf = 0;
            uint32_t rs = 0;
            local.Pair(spanF, spanS, rf, rs);
            int32_t passed = 0;
            if (Judge<op, mode>(DrawValue<op>(rf, rs, fixed), passed)) {
                carry = passed;
                first =
                    left > 0 ? static_cast<int32_t>(static_cast<uint32_t>(r.lowFirst) + rf) : -1;
                second =
                    left > 0 ? static_cast<int32_t>(static_cast<uint32_t>(r.lowSecond) + rs) : -1;
                return;
            }
            if (left == 0) [[unlikely]] {
                first = -1;
                second = -1;
                return;
            }
        }
    });
}

template <Operation op, typename Draws>
inline void DrawForMode(Draws& random, const DigitRanges& r, CarryMode mode, int32_t& first,
                        int32_t& second, int32_t& carry) {
    switch (mode) {
        case CarryMode::Required:
            return DrawUntilAccepted<op, CarryMode::Required>(random, r, first, second, carry);
        case CarryMode::None:
            return DrawUntilAccepted<op, CarryMode::None>(random, r, first, second, carry);
        case CarryMode::Mixed:
            return DrawUntilAccepted<op, CarryMode::Mixed>(random, r, first, second, carry);
    }
}

// Draws the digits of one place on ranges already read: `first` from lowFirst..highFirst,
// `second` from lowSecond..highSecond, redrawing until the pair meets `mode` under `op` with
// the incoming `carry`, which then holds what the place passes up; after 1001 draws the place
// fails and both digits are -1. The numbers come from `random` (see WithRandomDraws for what it
// must offer), so that one sheet's draws can come from the program-wide generator or from a
// generator of its own.
template <typename Draws>
inline void DrawDigitPair(Draws& random, const DigitRanges& r, Operation op, CarryMode mode,
                          int32_t& first, int32_t& second, int32_t& carry) {
    switch (op) {
        case Operation::Add:
            return DrawForMode<Operation::Add>(random, r, mode, first, second, carry);
        case Operation::Subtract:
            return DrawForMode<Operation::Subtract>(random, r, mode, first, second, carry);
    }
}

}  // namespace detail

}  // namespace sumivex
