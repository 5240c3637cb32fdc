#include "src/generation/digit_pair.h"

#include <utility>

#include "src/generation/conversion.h"
#include "src/generation/int32_math.h"
#include "src/generation/random.h"

namespace sumivex {

namespace {

// A draw from the inclusive range low..high; the span is taken modulo 2^32 so that even the
// widest range of 32-bit values is drawn without overflow (a span of 0 means all 2^32 values).
inline uint32_t Span(int32_t low, int32_t high) {
    return static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
}

// Judges one draw of `op` and `mode` against the incoming carry `c`; on acceptance writes the
// carry passed up into `out`.
template <Operation op, CarryMode mode>
inline bool Judge(int32_t f, int32_t s, int32_t c, int32_t& out) {
    if constexpr (op == Operation::Add) {
        const int32_t sum = WrapAdd(WrapAdd(f, s), c);
        if constexpr (mode == CarryMode::Required) {
            out = 1;
            return sum >= 10;
        } else if constexpr (mode == CarryMode::None) {
            out = 0;
            return sum <= 9;
        } else {
            out = sum > 9 ? 1 : 0;
            return true;
        }
    } else {
        const int32_t diff = WrapAdd(WrapSub(f, s), c);
        if constexpr (mode == CarryMode::Required) {
            out = -1;
            return diff < 0;
        } else if constexpr (mode == CarryMode::None) {
            out = 0;
            return diff >= 0;
        } else {
            out = diff < 0 ? -1 : 0;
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
    const int32_t incoming = carry;
    WithRandomDraws([&](auto& random) {
        for (int draws = 1;; ++draws) {
            // The first operand's number is taken before the second's.
            uint32_t rf = 0;
            uint32_t rs = 0;
            random.Pair(spanF, spanS, rf, rs);
            const int32_t f = static_cast<int32_t>(static_cast<uint32_t>(lowF) + rf);
            const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(lowS) + rs);
            int32_t passed = 0;
            const bool accepted = Judge<op, mode>(f, s, incoming, passed);
            if (accepted) carry = passed;
            if (draws > kMaxRejectedDraws) {
                first = -1;
                second = -1;
                return;
            }
            if (accepted) {
                first = f;
                second = s;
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
