// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "src/generation/carry_mode.h"
#include "src/generation/digit_pair.h"
#include "src/generation/operation.h"
#include "src/generation/random.h"

namespace sumivex::testing {

// One place's digit draw as the sheet generation makes it, from its four bound texts and the
// program-wide generator: the texts read by ReadRanges, then the draw of detail::DrawDigitPair.
// `first` from the ordered bounds `first1`/`first2`, `second` from `second1`/`second2`, redrawn
// until the pair meets `mode` under `op` with the incoming `carry`, which then holds what the
// place passes up. After 1001 draws the place fails and both digits are -1. A bound text that
// is not an integer throws ConvertError before anything is drawn or written.
inline void PickDigitPair(std::string_view first1, std::string_view first2,
                          std::string_view second1, std::string_view second2, Operation op,
                          CarryMode mode, int32_t& first, int32_t& second, int32_t& carry) {
    const DigitRanges r = ReadRanges(first1, first2, second1, second2);
    WithRandomDraws(
        [&](auto& random) { detail::DrawDigitPair(random, r, op, mode, first, second, carry); });
}

}  // namespace sumivex::testing
