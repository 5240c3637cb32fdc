#include "src/generation/digit_pair.h"

#include <utility>

#include "src/generation/conversion.h"
#include "src/generation/int32_math.h"
#include "src/generation/random.h"

namespace sumivex {

namespace {

// A draw from the inclusive range low..high; the span is taken modulo 2^32 so that even the
// widest range of 32-bit values is drawn without overflow (a span of 0 means all 2^32 values).
inline int32_t DrawIn(int32_t low, int32_t high) {
    const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    return static_cast<int32_t>(static_cast<uint32_t>(low) + Random(span));
}

// Judges one draw; on acceptance writes the carry passed up.
inline bool Judge(Operation op, CarryMode mode, int32_t f, int32_t s, int32_t& carry) {
    if (op == Operation::Add) {
        const int32_t sum = WrapAdd(WrapAdd(f, s), carry);
        switch (mode) {
            case CarryMode::Required:
                if (sum < 10) return false;
                carry = 1;
                return true;
            case CarryMode::None:
                if (sum > 9) return false;
                carry = 0;
                return true;
            case CarryMode::Mixed:
                carry = sum > 9 ? 1 : 0;
                return true;
        }
    } else {
        const int32_t diff = WrapAdd(WrapSub(f, s), carry);
        switch (mode) {
            case CarryMode::Required:
                if (diff >= 0) return false;
                carry = -1;
                return true;
            case CarryMode::None:
                if (diff < 0) return false;
                carry = 0;
                return true;
            case CarryMode::Mixed:
                carry = diff < 0 ? -1 : 0;
                return true;
        }
    }
    return true;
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

    for (int draws = 1;; ++draws) {
        const int32_t f = DrawIn(lowF, highF);
        const int32_t s = DrawIn(lowS, highS);
        const bool accepted = Judge(op, mode, f, s, carry);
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
}

}  // namespace sumivex
