// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "src/ui/stand_in.h"

namespace sumivex {

// The system sound and the modal message boxes of the window, behind one interface so that
// tests record them instead of blocking on a box. A box shows its text as plain text, never as
// markup, and a text too long for the screen with "…" in place of its middle characters.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Sounds the system's information beep.
    virtual void Beep() = 0;
    // Shows a modal warning box with UTF-8 `text` and `title`, one "OK" button, centred on the
    // screen, and returns when it is closed.
    virtual void ShowWarning(const std::string& text, const std::string& title) = 0;
    // Shows the modal error box with the error icon, UTF-8 `text` and `title` and one "OK"
    // button, and returns when it is closed.
    virtual void ShowError(const std::string& text, const std::string& title) = 0;
    // Shows a modal information box with UTF-8 `text` and `title` and one "OK" button, and
    // returns when it is closed.
    virtual void ShowInformation(const std::string& text, const std::string& title) = 0;
    // Shows a modal question box with UTF-8 `text` and `title` and the buttons "はい" and
    // "いいえ" (the default, and the answer of Esc); true for "はい".
    virtual bool Ask(const std::string& text, const std::string& title) = 0;
};

template <>
MessageBoxes*& StandIn<MessageBoxes>::Slot();

// The boxes in use: the Qt ones unless a test has installed its own.
inline MessageBoxes& CurrentMessageBoxes() { return StandIn<MessageBoxes>::Current(); }

// Installs boxes of a test's own as the ones in use while it lives.
using ScopedMessageBoxes = StandIn<MessageBoxes>::Scope;

}  // namespace sumivex
