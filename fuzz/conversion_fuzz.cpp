// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the integer conversion: StrToInt must agree with a plain statement of its rules on
// any text, fail only with the conversion error naming the text, and IntToStr must give plain
// decimal text that converts back to the same number.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/reference_conversion.h"
#include "src/generation/conversion.h"

namespace sumivex::fuzz {
namespace {

void CheckConversion(std::string_view text) {
    const std::optional<int32_t> expected = ReferenceInteger(text);
    try {
        const int32_t value = StrToInt(text);
        Require(expected.has_value(), "only integer texts convert");
        Require(value == *expected, "the converted value");
    } catch (const ConvertError& e) {
        Require(!expected.has_value(), "integer texts convert without an error");
        Require(e.text() == text, "the error names the whole text");
        Require(IsConversionMessage(e.what(), text), "the error's message");
    }
}

void CheckDecimal(int32_t value) {
    const std::string text = IntToStr(value);
    Require(text == ReferenceDecimal(value), "IntToStr gives plain decimal text");
    Require(StrToInt(text) == value, "decimal text converts back to its number");
}

// The hexadecimal text of `value` after `prefix`, with `digits` digits (leading zeros kept).
std::string Hex(std::string_view prefix, uint32_t value, int digits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text(prefix);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += alphabet[(value >> shift) & 15u];
    return text;
}

void CheckHex(uint32_t bits, uint8_t form) {
    constexpr std::string_view kPrefixes[] = {"$", "x", "X", "0x", "0X"};
    const std::string_view prefix = kPrefixes[form % 5];
    const bool negative = (form & 8u) != 0;
    const std::string text = std::string(form & 16u ? "  " : "") + (negative ? "-" : "") +
                             Hex(prefix, bits, 8, form & 32u);
    const int32_t expected = static_cast<int32_t>(negative ? 0u - bits : bits);
    Require(StrToInt(text) == expected, "eight hex digits are a two's-complement value");
    Require(ReferenceInteger(text) == expected, "the plain rules read eight hex digits alike");
}

}  // namespace

int FuzzOne(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CheckConversion(text);
    if (const std::optional<int32_t> value = ReferenceInteger(text)) CheckDecimal(*value);

    // The first bytes also stand for a number, for the round trips through decimal and hex.
    uint32_t bits = 0;
    std::memcpy(&bits, bytes.data(), std::min(bytes.size(), sizeof bits));
    CheckDecimal(static_cast<int32_t>(bits));
    CheckHex(bits, bytes.size() > sizeof bits ? bytes[sizeof bits] : 0);
    return 0;
}

}  // namespace sumivex::fuzz
