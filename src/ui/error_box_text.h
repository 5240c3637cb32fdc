// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sumivex {

// The text the error box shows for an exception's UTF-8 `message`: the message itself, with a
// "." added when its last character comes after "." in character-code order (every non-ASCII
// character does). An empty message stays empty.
std::string ErrorBoxText(std::string_view message);

}  // namespace sumivex
