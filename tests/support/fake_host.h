// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "src/generation/sheet_state.h"
#include "tests/support/plain_settings_host.h"

namespace sumivex::testing {

// Plain settings that record the beep and the warning box together with a copy of the state at
// the moment the box opens.
class FakeHost : public PlainSettingsHost {
  public:
    struct Warning {
        std::string text;
        std::string title;
        SheetState stateAtBox;
    };

    explicit FakeHost(const SheetState* watched = nullptr) : watched_(watched) {}

    void MessageBeep(unsigned type) override {
        events.push_back("beep");
        beepTypes.push_back(type);
    }
    void ShowWarning(const std::string& text, const std::string& title) override {
        events.push_back("warning");
        warnings.push_back({text, title, watched_ != nullptr ? *watched_ : SheetState{}});
    }

    std::vector<std::string> events;
    std::vector<unsigned> beepTypes;
    std::vector<Warning> warnings;

  private:
    const SheetState* watched_;
};

}  // namespace sumivex::testing
