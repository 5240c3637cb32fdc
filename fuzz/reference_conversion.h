// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/generation/shown_text.h"

namespace sumivex::fuzz {

// The value of a hexadecimal digit `c`, or -1 when it is none.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The integer that `text` stands for by the rules of the program's conversion, written as
// plainly as possible to check the real one against: blanks, a sign, then a decimal number
// within the signed 32-bit range or one to eight hexadecimal digits after a hex prefix, taken
// as two's complement; nothing for any other text.
inline std::optional<int32_t> ReferenceInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view body = text.substr(i);

    // "0x" comes before "x": a text that starts "0x" is never the decimal 0 and more.
    constexpr std::array<std::string_view, 5> kHexPrefixes = {"0x", "0X", "$", "x", "X"};
    for (const std::string_view prefix : kHexPrefixes) {
        if (!body.starts_with(prefix)) continue;
        const std::string_view digits = body.substr(prefix.size());
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        uint32_t value = 0;
        for (const char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16u + static_cast<uint32_t>(d);
        }
        return static_cast<int32_t>(negative ? 0u - value : value);
    }

    if (body.empty()) return std::nullopt;
    // Saturates far above the 32-bit range, so that any number of digits is judged rightly.
    constexpr int64_t kFarOut = int64_t{1} << 40;
    int64_t magnitude = 0;
    for (const char c : body) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kFarOut) magnitude = kFarOut;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Plain decimal text of `value`, built digit by digit: no grouping, no leading zeros, "-" in
// front of a negative value.
inline std::string ReferenceDecimal(int32_t value) {
    int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    return value < 0 ? "-" + digits : digits;
}

// The message of the conversion error for `text`, shown as every message shows a value.
inline std::string ConversionMessage(std::string_view text) {
    return "'" + ShownText(text) + "' は整数ではありません";
}

// Whether `what`, an error's message as a C string, is the conversion error's message for
// `text`; a NUL byte of the text is shown escaped, so the message is never cut short.
inline bool IsConversionMessage(const char* what, std::string_view text) {
    return std::string_view(what) == ConversionMessage(text);
}

}  // namespace sumivex::fuzz
