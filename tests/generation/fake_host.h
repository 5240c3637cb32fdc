// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "src/generation/generation_host.h"
#include "src/generation/sheet_state.h"

namespace sumivex::testing {

// Settings held as plain values, starting from the window's defaults; records the beep and the
// warning box together with a copy of the state at the moment the box opens.
class FakeHost : public GenerationHost {
  public:
    struct Warning {
        std::string text;
        std::string title;
        SheetState stateAtBox;
    };

    explicit FakeHost(const SheetState* watched = nullptr) : watched_(watched) {
        for (PlaceBounds& b : bounds) b = {"0", "0", "0", "0"};
        modes.fill(CarryMode::Mixed);
    }

    std::string SheetNumberText() const override { return sheetNumber; }
    int CountIndex() const override { return countIndex; }
    Operation SheetOperation() const override { return operation; }
    PlaceBounds Bounds(DigitPlace place) const override {
        return bounds[static_cast<size_t>(place)];
    }
    CarryMode Carry(DigitPlace place) const override { return modes[static_cast<size_t>(place)]; }

    void MessageBeep(unsigned type) override {
        events.push_back("beep");
        beepTypes.push_back(type);
    }
    void ShowWarning(const std::string& text, const std::string& title) override {
        events.push_back("warning");
        warnings.push_back({text, title, watched_ != nullptr ? *watched_ : SheetState{}});
    }

    // Sets the four bound texts of `place`.
    void SetBounds(DigitPlace place, std::string f1, std::string f2, std::string s1,
                   std::string s2) {
        bounds[static_cast<size_t>(place)] = {std::move(f1), std::move(f2), std::move(s1),
                                              std::move(s2)};
    }
    void SetMode(DigitPlace place, CarryMode mode) { modes[static_cast<size_t>(place)] = mode; }

    std::string sheetNumber = "1";
    int countIndex = 0;
    Operation operation = Operation::Add;
    std::array<PlaceBounds, 5> bounds;
    std::array<CarryMode, 5> modes;

    std::vector<std::string> events;
    std::vector<unsigned> beepTypes;
    std::vector<Warning> warnings;

  private:
    const SheetState* watched_;
};

}  // namespace sumivex::testing
