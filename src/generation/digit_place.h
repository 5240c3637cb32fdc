// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace sumivex {

// The five decimal places of an operand, named by the letter that ends the names of the
// window's controls of that place.
enum class DigitPlace { M, S, H, J, I };

// The places in the order in which every attempt draws them: ones first.
inline constexpr std::array<DigitPlace, 5> kDrawOrder = {
    DigitPlace::I, DigitPlace::J, DigitPlace::H, DigitPlace::S, DigitPlace::M};

// The weight of `place`: 1 for I up to 10000 for M.
constexpr int32_t PlaceWeight(DigitPlace place) {
    switch (place) {
        case DigitPlace::M:
            return 10000;
        case DigitPlace::S:
            return 1000;
        case DigitPlace::H:
            return 100;
        case DigitPlace::J:
            return 10;
        case DigitPlace::I:
            return 1;
    }
    return 0;
}

// The letter of `place` ('M', 'S', 'H', 'J' or 'I').
constexpr char PlaceLetter(DigitPlace place) {
    switch (place) {
        case DigitPlace::M:
            return 'M';
        case DigitPlace::S:
            return 'S';
        case DigitPlace::H:
            return 'H';
        case DigitPlace::J:
            return 'J';
        case DigitPlace::I:
            return 'I';
    }
    return '?';
}

}  // namespace sumivex
