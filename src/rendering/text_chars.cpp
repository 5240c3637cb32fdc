// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/text_chars.h"

namespace sumivex {

// Splits text by ending a character before each byte that is not a UTF-8 continuation byte and at
// the end; the views borrow the caller's bytes, and empty text gives none.
std::vector<std::string_view> TextChars(std::string_view text) {
    std::vector<std::string_view> chars;
    size_t start = 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        const bool continues =
            i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u;
        if (!continues) {
            chars.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    return chars;
}

}  // namespace sumivex
