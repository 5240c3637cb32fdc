// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "src/generation/carry_mode.h"
#include "src/generation/digit_place.h"
#include "src/generation/operation.h"

namespace sumivex {

// The four bound texts of one digit place as the window holds them.
struct PlaceBounds {
    std::string first1;   // first operand, field 1 (PreI1 at the ones place)
    std::string first2;   // first operand, field 2 (PreI2)
    std::string second1;  // second operand, field 1 (BackI1)
    std::string second2;  // second operand, field 2 (BackI2)
};

// The user's choices that generation reads, at the moment of use; the main window implements
// it over its controls, tests over plain values.
class SheetSettings {
  public:
    virtual ~SheetSettings() = default;
    // Text of the sheet number field (PrnNum).
    virtual std::string SheetNumberText() const = 0;
    // The number of problems chosen: one of kProblemCounts from the window's choice, any
    // number from code.
    virtual int32_t ProblemCount() const = 0;
    // The operation chosen in MarkCheck.
    virtual Operation SheetOperation() const = 0;
    // The four bound texts of `place`.
    virtual PlaceBounds Bounds(DigitPlace place) const = 0;
    // The carry mode chosen for `place` (KuriM to KuriI).
    virtual CarryMode Carry(DigitPlace place) const = 0;
};

}  // namespace sumivex
