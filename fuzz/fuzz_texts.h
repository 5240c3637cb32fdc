#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace sumivex::fuzz {

// A digit field's text taken from the input: mostly one digit, as the window's fields hold,
// sometimes no text or any one byte, sometimes any text of up to `max_length` bytes, so that
// blanks, signs, hex prefixes and wide ranges come up too.
inline std::string FieldText(FuzzedDataProvider& input, size_t max_length) {
    const uint8_t kind = input.ConsumeIntegral<uint8_t>();
    if (kind < 160) return std::string(1, static_cast<char>('0' + kind % 10));
    if (kind < 176) return {};
    if (kind < 200) return std::string(1, static_cast<char>(input.ConsumeIntegral<uint8_t>()));
    return input.ConsumeRandomLengthString(max_length);
}

}  // namespace sumivex::fuzz
