// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/generation/choice_rules.h"
#include "src/generation/operation.h"
#include "src/generation/problem_draw.h"
#include "src/generation/sheet_settings.h"

namespace sumivex {

// The error raised when a bound converts but is not a single digit, which the window's
// one-character fields never hold; what() is "'<text>' は 0 から 9 までの数字ではありません"
// (ShownText).
class DigitRangeError : public std::runtime_error {
  public:
    explicit DigitRangeError(std::string_view text);
    // The text of the bound.
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// The choices that make the problems of a sheet, read once into plain values: the operation,
// the number of problems, and for every place (in draw order, ones first) its ordered digit
// ranges, each within 0 to 9, and its carry mode.
struct SheetRecipe {
    Operation op = Operation::Add;
    int32_t count = 9;
    PlaceDraws places;
};

// Reads the recipe from `settings`. The bound texts are converted in the order a sheet's first
// attempt converts them (ones first; first operand field 1, field 2, second operand field 1,
// field 2), so the first text that is not an integer throws the same ConvertError as
// GenerateSheet; a bound that converts to anything but 0 to 9 throws DigitRangeError, and a
// count other than those of kProblemCounts std::out_of_range. The sheet number text is not read.
SheetRecipe MakeRecipe(const SheetSettings& settings);

}  // namespace sumivex
