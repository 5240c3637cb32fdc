// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/digit_pair.h"

#include <utility>

#include "src/generation/conversion.h"
#include "src/generation/random.h"

namespace sumivex {

namespace {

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
template <Operation op, CarryMode mode>
void DrawUntilAccepted(int32_t lowF, int32_t highF, int32_t lowS, int32_t highS, int32_t& first,
                       int32_t& second, int32_t& carry) {
    const uint32_t spanF = Span(lowF, highF);
    const uint32_t spanS = Span(lowS, highS);
    const uint32_t fixed = FixedPart<op>(lowF, lowS, carry);
    WithRandomDraws([&](auto& random) {
        // Draws 1 to 1000 may be accepted; the 1001st is judged (its carry written when it
        // passes) and then given up whatever the judgement.
        for (int left = kMaxRejectedDraws;; --left) {
            // The first operand's number is taken before the second's.
            uint32_t rf = 0;
            uint32_t rs = 0;
            random.Pair(spanF, spanS, rf, rs);
            int32_t passed = 0;
            if (Judge<op, mode>(DrawValue<op>(rf, rs, fixed), passed)) {
                carry = passed;
                first = left > 0 ? static_cast<int32_t>(static_cast<uint32_t>(lowF) + rf) : -1;
                second = left > 0 ? static_cast<int32_t>(static_cast<uint32_t>(lowS) + rs) : -1;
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

template <Operation op>
void DrawForMode(CarryMode mode, int32_t lowF, int32_t highF, int32_t lowS, int32_t highS,
                 int32_t& first, int32_t& second, int32_t& carry) {
    switch (mode) {
        case CarryMode::Required:
            return DrawUntilAccepted<op, CarryMode::Required>(lowF, highF, lowS, highS, first,
                                                              second, carry);
        case CarryMode::None:
            return DrawUntilAccepted<op, CarryMode::None>(lowF, highF, lowS, highS, first, second,
                                                          carry);
        case CarryMode::Mixed:
            return DrawUntilAccepted<op, CarryMode::Mixed>(lowF, highF, lowS, highS, first, second,
                                                           carry);
    }
}

}  // namespace

void PickDigitPair(std::string_view first1, std::string_view first2, std::string_view second1,
                   std::string_view second2, Operation op, CarryMode mode, int32_t& first,
                   int32_t& second, int32_t& carry) {
    int32_t lowF = StrToInt(first1);
    int32_t highF = StrToInt(first2);
    int32_t lowS = StrToInt(second1);
    int32_t highS = StrToInt(second2);
    if (lowF > highF) std::swap(lowF, highF);
    if (lowS > highS) std::swap(lowS, highS);

    if (op == Operation::Add) {
        DrawForMode<Operation::Add>(mode, lowF, highF, lowS, highS, first, second, carry);
    } else {
        DrawForMode<Operation::Subtract>(mode, lowF, highF, lowS, highS, first, second, carry);
    }
}

}  // namespace sumivex
