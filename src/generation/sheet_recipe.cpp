// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/sheet_recipe.h"

#include <array>

#include "src/generation/conversion.h"
#include "src/generation/digit_pair.h"
#include "src/generation/shown_text.h"

namespace sumivex {

namespace {

// The digit of a bound text that has converted to `value`.
void CheckDigit(const std::string& text, int32_t value) {
    if (value < kMinDigit || value > kMaxDigit) throw DigitRangeError(text);
}

}  // namespace

DigitRangeError::DigitRangeError(std::string_view text)
    : std::runtime_error(std::string("'")
                             .append(ShownText(text))
                             .append("' は 0 から 9 までの数字ではありません")),
      text_(text) {}

SheetRecipe MakeRecipe(const SheetSettings& settings) {
    const int32_t count = settings.ProblemCount();
    if (!IsProblemCount(count)) throw std::out_of_range("problem count out of the choice");
    SheetRecipe recipe;
    recipe.op = settings.SheetOperation();
    recipe.count = count;
    std::array<PlaceBounds, kDrawOrder.size()> bounds;
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        bounds[p] = settings.Bounds(kDrawOrder[p]);
        recipe.places[p].ranges = ReadRanges(bounds[p]);
        recipe.places[p].mode = settings.Carry(kDrawOrder[p]);
    }
    // Only once every text is known to be an integer, so that a text that is not one is
    // reported as GenerateSheet reports it, wherever a bound out of range stands.
    for (const PlaceBounds& b : bounds) {
        for (const std::string* text : {&b.first1, &b.first2, &b.second1, &b.second2}) {
            CheckDigit(*text, StrToInt(*text));
        }
    }
    return recipe;
}

}  // namespace sumivex
