// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/conversion.h"

#include "src/generation/int32_math.h"
#include "src/generation/shown_text.h"

namespace sumivex {

namespace {

// The -1 for any other character lets the caller reject it before it is shifted into the value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The message holds the text as ShownText gives it, while text_ keeps its own copy of the raw
// characters, so it stays valid after the viewed text is gone.
ConvertError::ConvertError(std::string_view text)
    : std::runtime_error(std::string("'").append(ShownText(text)).append("' は整数ではありません")),
      text_(text) {}

int32_t detail::StrToIntAnyText(std::string_view text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= n) throw ConvertError(text);

    // Zero can mean "no prefix" because any prefix puts the first hexadecimal digit at index 1 or
    // later.
    size_t hexStart = 0;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hexStart = i + 1;
    } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexStart = i + 2;
    }
    if (hexStart != 0) {
        const size_t digits = n - hexStart;
        // Eight digits fill the 32 bits exactly; leading zeros count too, so "$000000001" is
        // refused, as is a bare "$".
        if (digits == 0 || digits > 8) throw ConvertError(text);
        uint32_t value = 0;
        for (size_t k = hexStart; k < n; ++k) {
            const int d = HexValue(text[k]);
            if (d < 0) throw ConvertError(text);
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        const int32_t v = static_cast<int32_t>(value);
        return negative ? WrapNeg(v) : v;
    }

    // Decimal: accumulate the magnitude, stopping as soon as it leaves the 32-bit range.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (size_t k = i; k < n; ++k) {
        const char c = text[k];
        if (c < '0' || c > '9') throw ConvertError(text);
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit product from overflowing however long the
        // text is. Exactly 2^31 passes here because "-2147483648" is valid.
        if (magnitude > kLimit) throw ConvertError(text);
    }
    // Without a minus sign, 2147483648 is one past the largest result.
    if (!negative && magnitude == kLimit) throw ConvertError(text);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::string IntToStr(int32_t value) { return std::to_string(value); }

}  // namespace sumivex
