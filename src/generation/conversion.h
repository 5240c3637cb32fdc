// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sumivex {

// The error raised when a text is not an integer; what() is the UTF-8 message
// "'<text>' は整数ではありません", the text as ShownText shows it.
class ConvertError : public std::runtime_error {
  public:
    explicit ConvertError(std::string_view text);
    // The text that failed to convert.
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

namespace detail {
// The general path of StrToInt, for any text.
int32_t StrToIntAnyText(std::string_view text);
}  // namespace detail

// Converts `text` (UTF-8) to a signed 32-bit integer: optional leading blanks, an optional
// "+" or "-", then decimal digits within the signed 32-bit range, or one to eight hexadecimal
// digits after "$", "x", "X", "0x" or "0X" read as a 32-bit two's-complement value.
// Anything else, the empty text included, throws ConvertError naming `text`.
inline int32_t StrToInt(std::string_view text) {
    // A single digit, what a digit field holds, needs none of the general path.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    return detail::StrToIntAnyText(text);
}

// Plain decimal text of `value`: no grouping, no leading zeros, "-" for a negative value.
std::string IntToStr(int32_t value);

}  // namespace sumivex
