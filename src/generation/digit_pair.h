// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "src/generation/choices.h"

namespace sumivex {

// The most draws one place may reject; the draw after them is judged and then given up.
inline constexpr int kMaxRejectedDraws = 1000;

// Draws the digits of one place: `first` from the ordered bounds `first1`/`first2`, `second`
// from `second1`/`second2`, redrawing until the pair meets `mode` under `op` with the incoming
// `carry`, which then holds what the place passes up. After 1001 draws the place fails and
// both digits are -1. A bound text that is not an integer throws ConvertError before anything
// is drawn or written.
void PickDigitPair(std::string_view first1, std::string_view first2, std::string_view second1,
                   std::string_view second2, Operation op, CarryMode mode, int32_t& first,
                   int32_t& second, int32_t& carry);

}  // namespace sumivex
