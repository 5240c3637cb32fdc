// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/digit_pair.h"

#include <utility>

#include "src/generation/conversion.h"

namespace sumivex {

DigitRanges ReadRanges(std::string_view first1, std::string_view first2, std::string_view second1,
                       std::string_view second2) {
    DigitRanges r;
    r.lowFirst = StrToInt(first1);
    r.highFirst = StrToInt(first2);
    r.lowSecond = StrToInt(second1);
    r.highSecond = StrToInt(second2);
    // The bounds may come in either order: "7" and "3" give 3..7. Span relies on low not exceeding
    // high; unswapped, it would wrap 3 - 7 + 1 to 4294967293 instead of giving 5.
    if (r.lowFirst > r.highFirst) std::swap(r.lowFirst, r.highFirst);
    if (r.lowSecond > r.highSecond) std::swap(r.lowSecond, r.highSecond);
    return r;
}

}  // namespace sumivex
