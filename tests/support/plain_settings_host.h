// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "src/generation/generation_host.h"

namespace sumivex::testing {

// The window's settings held as plain values, starting from the window's defaults; what the
// beep and the warning box do is the subclass's.
class PlainSettingsHost : public GenerationHost {
  public:
    PlainSettingsHost() {
        for (PlaceBounds& b : bounds) b = {"0", "0", "0", "0"};
        modes.fill(CarryMode::Mixed);
    }

    std::string SheetNumberText() const override { return sheetNumber; }
    int32_t ProblemCount() const override { return count; }
    Operation SheetOperation() const override { return operation; }
    PlaceBounds Bounds(DigitPlace place) const override {
        return bounds[static_cast<size_t>(place)];
    }
    CarryMode Carry(DigitPlace place) const override { return modes[static_cast<size_t>(place)]; }

    // Sets the four bound texts of `place`.
    void SetBounds(DigitPlace place, std::string f1, std::string f2, std::string s1,
                   std::string s2) {
        bounds[static_cast<size_t>(place)] = {std::move(f1), std::move(f2), std::move(s1),
                                              std::move(s2)};
    }
    void SetMode(DigitPlace place, CarryMode mode) { modes[static_cast<size_t>(place)] = mode; }

    std::string sheetNumber = "1";
    int32_t count = 9;
    Operation operation = Operation::Add;
    std::array<PlaceBounds, 5> bounds;
    std::array<CarryMode, 5> modes;
};

}  // namespace sumivex::testing
