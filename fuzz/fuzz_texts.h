// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace sumivex::fuzz {

// A digit field's text taken from the input: mostly one digit, as the window's fields hold,
// sometimes no text, any one byte, an end of the 32-bit range, or any text of up to
// `max_length` bytes, so that blanks, signs, hex prefixes and wide ranges come up too.
inline std::string FieldText(FuzzedDataProvider& input, size_t max_length) {
    const uint8_t kind = input.ConsumeIntegral<uint8_t>();
    if (kind < 160) return std::string(1, static_cast<char>('0' + kind % 10));
    if (kind < 176) return {};
    if (kind < 200) return std::string(1, static_cast<char>(input.ConsumeIntegral<uint8_t>()));
    if (kind < 216) {
        // The ends of the 32-bit range, in both notations, make the widest ranges.
        constexpr const char* kEnds[] = {"-2147483648", "2147483647", "$80000000", "$7FFFFFFF",
                                         "-1",          "0x0",        " +9"};
        return kEnds[input.ConsumeIntegralInRange<size_t>(0, std::size(kEnds) - 1)];
    }
    return input.ConsumeRandomLengthString(max_length);
}

}  // namespace sumivex::fuzz
