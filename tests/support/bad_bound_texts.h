// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/generation/digit_place.h"
#include "tests/support/plain_settings_host.h"

namespace sumivex::testing {

// Bound texts of which one or more are not an integer, and the text the error must name.
struct BadBoundText {
    const char* name;
    void (*setUp)(PlainSettingsHost&);
    const char* named;
};

// The first text that is not an integer is named, in the order the places are read (ones
// first, the first operand before the second), before any bound out of range.
inline const BadBoundText kBadBoundTexts[] = {
    {"letter in BackH2",
     [](PlainSettingsHost& h) { h.SetBounds(DigitPlace::H, "0", "0", "0", "a"); }, "a"},
    {"ones are read before hundreds",
     [](PlainSettingsHost& h) {
         h.SetBounds(DigitPlace::H, "0", "0", "0", "a");
         h.SetBounds(DigitPlace::I, "b", "0", "0", "0");
     },
     "b"},
    {"first operand before second",
     [](PlainSettingsHost& h) { h.SetBounds(DigitPlace::J, "0", "d", "c", "0"); }, "d"},
    {"empty field", [](PlainSettingsHost& h) { h.SetBounds(DigitPlace::M, "0", "0", "", "0"); },
     ""},
    {"blank", [](PlainSettingsHost& h) { h.SetBounds(DigitPlace::S, " ", "0", "0", "0"); }, " "},
    {"full-width digit",
     [](PlainSettingsHost& h) { h.SetBounds(DigitPlace::I, "0", "\xEF\xBC\x95", "0", "0"); },
     "\xEF\xBC\x95"},
    {"not an integer after a bound out of range",
     [](PlainSettingsHost& h) {
         h.SetBounds(DigitPlace::I, "12", "0", "0", "0");
         h.SetBounds(DigitPlace::M, "0", "0", "0", "x");
     },
     "x"},
};

}  // namespace sumivex::testing
