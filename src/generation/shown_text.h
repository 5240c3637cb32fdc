// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sumivex {

// `utf8` (a file name, a key, a value) as every message shows it: the control characters (C0,
// DEL, C1) and the characters that change the text's direction or break its line (U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069, U+2028, U+2029) written as escapes
// ("\n", "\t", "\u202E"), and each byte that is no part of a UTF-8 character as "\xFF", so that
// no text can cut a message short, add a line to it or turn it round. The rest stays as it is.
std::string ShownText(std::string_view utf8);

}  // namespace sumivex
