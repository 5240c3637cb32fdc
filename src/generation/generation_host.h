// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "src/generation/sheet_settings.h"

namespace sumivex {

// The system's information beep (the asterisk sound).
inline constexpr unsigned kInformationBeep = 0x40;

// What a generation needs from the window: the settings, the system beep and a modal warning
// box. Tests implement it to record the beep and the box and look at the state at that moment.
class GenerationHost : public SheetSettings {
  public:
    // Sounds the system beep of `type` (kInformationBeep).
    virtual void MessageBeep(unsigned type) = 0;
    // Shows a modal warning box with `text`, `title` and one "OK" button, centred on the
    // screen, and returns when the user has closed it.
    virtual void ShowWarning(const std::string& text, const std::string& title) = 0;
};

}  // namespace sumivex
