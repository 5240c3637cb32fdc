// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/settings/window_settings.h"

#include <algorithm>
#include <stdexcept>

#include "src/generation/conversion.h"

namespace sumivex {

namespace {

// The ordered range of `pair`, which must hold digits.
void Order(const BoundPair& pair, int32_t& low, int32_t& high) {
    for (int value : {pair.min, pair.max})
        if (value < kMinDigit || value > kMaxDigit) throw DigitRangeError(IntToStr(value));
    low = std::min(pair.min, pair.max);
    high = std::max(pair.min, pair.max);
}

}  // namespace

SheetRecipe RecipeOf(const WindowSettings& settings) {
    if (!IsProblemCount(settings.count)) throw std::out_of_range("problem count out of the choice");
    SheetRecipe recipe;
    recipe.op = settings.operation;
    recipe.count = settings.count;
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        const PlaceSettings& place = settings.Place(kDrawOrder[p]);
        DigitRanges& ranges = recipe.places[p].ranges;
        Order(place.upper, ranges.lowFirst, ranges.highFirst);
        Order(place.lower, ranges.lowSecond, ranges.highSecond);
        recipe.places[p].mode = place.carry;
    }
    return recipe;
}

}  // namespace sumivex
