// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace sumivex {

// The characters of UTF-8 `text`, one view per code point; a byte that does not continue a
// sequence starts a character of its own, so malformed text still splits sanely.
std::vector<std::string_view> TextChars(std::string_view text);

}  // namespace sumivex
