// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "src/generation/carry_mode.h"
#include "src/generation/digit_pair.h"
#include "src/generation/digit_place.h"
#include "src/generation/int32_math.h"
#include "src/generation/operation.h"

namespace sumivex {

// The mark that a place failed to draw in a problem's current attempt.
inline constexpr int32_t kFailMarkClear = 0;
inline constexpr int32_t kFailMarkSet = -1;

// The most attempts at one problem that may be rejected; the attempt after them gives up.
inline constexpr int kMaxRejectedAttempts = 1000;

// The two operands of one problem.
struct Operands {
    int32_t First = 0;   // upper operand (the minuend in subtraction)
    int32_t Second = 0;  // lower operand (the subtrahend in subtraction)
    friend bool operator==(const Operands&, const Operands&) = default;
};

// What one place of every attempt draws from: its ranges and its carry mode.
struct PlaceDraw {
    DigitRanges ranges;
    CarryMode mode = CarryMode::Mixed;
};

// The places of a sheet in draw order (kDrawOrder: ones first).
using PlaceDraws = std::array<PlaceDraw, kDrawOrder.size()>;

// How the problems of one sheet came out.
struct ProblemsDrawn {
    int32_t accepted = 0;               // problems kept, from the first on
    int32_t failMark = kFailMarkClear;  // the FailMark of the last problem worked on
    bool gaveUp = false;                // a problem used up its attempts: out[accepted] holds
                                        // its last attempt
};

namespace detail {

// Draws up to `count` problems into out[0..count) the way every sheet does: each attempt draws
// the places ones first, one carry running through them; an attempt with a failed place, a
// negative difference in subtraction, or the same ordered pair as an earlier problem is drawn
// again; the 1001st attempt at a problem gives up. `random` gives the numbers (see
// WithRandomDraws). Every attempt is written into its slot, so after a give-up out[accepted]
// holds the abandoned problem's last attempt.
template <typename Draws>
ProblemsDrawn DrawProblems(Draws& random, Operation op, const PlaceDraws& places, int32_t count,
                           Operands* out) {
    ProblemsDrawn result;
    for (int32_t i = 0; i < count; ++i) {
        int attempts = 0;
        bool retry = false;
        do {
            retry = false;
            result.failMark = kFailMarkClear;
            int32_t carry = 0;
            int32_t first = 0;
            int32_t second = 0;
            for (size_t p = 0; p < places.size(); ++p) {
                int32_t f = 0;
                int32_t s = 0;
                DrawDigitPair(random, places[p].ranges, op, places[p].mode, f, s, carry);
                if (f == -1) result.failMark = kFailMarkSet;
                const int32_t weight = PlaceWeight(kDrawOrder[p]);
                first = WrapAdd(first, WrapMul(f, weight));
                second = WrapAdd(second, WrapMul(s, weight));
            }
            out[i] = {first, second};
            ++attempts;

            // An attempt with a failed place holds digits outside the ranges: never accept it.
            if (result.failMark != kFailMarkClear) retry = true;
            if (op == Operation::Subtract && result.failMark == kFailMarkClear &&
                WrapSub(first, second) < 0)
                retry = true;
            for (int32_t j = 0; j < i && !retry; ++j) {
                if (out[j].First == first && out[j].Second == second) retry = true;
            }
            if (attempts > kMaxRejectedAttempts) {
                result.accepted = i;
                result.gaveUp = true;
                return result;
            }
        } while (retry);
    }
    result.accepted = count < 0 ? 0 : count;
    return result;
}

}  // namespace detail

}  // namespace sumivex
