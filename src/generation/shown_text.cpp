// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace sumivex {

namespace {

// Turns a byte string into text that displays on one line, by consuming it from the front.
// ShownText decodes the next character; it is copied as it stands or, when IsHidden picks its code
// point, replaced by an escape, while a byte that does not decode becomes a hex escape. Each round
// drops at least one byte, so the loop ends on any input.
bool IsHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The length of the UTF-8 character at the start of `text` and its code point, or 0 when the
// bytes there are none (a stray or missing continuation byte, an overlong form, a surrogate, a
// code past U+10FFFF).
size_t Decode(std::string_view text, char32_t& code) {
    // `text` must not be empty, since the lead byte is read before any length check; ShownText's
    // loop condition ensures it.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    size_t length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 80 AE goes from 0x2 to 0x80 to 0x202E.
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    // E0 80 80 passes the byte checks but gives 0, below 0x800, so it is refused here. After a
    // return of 0, `code` may hold a partial value and must not be used.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The longest result is a backslash, "u" and four digits, seven bytes with the terminator; four
// digits are enough because the hidden code points end at U+2069.
std::string Escape(const char* format, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, value);
    return escaped;
}

}  // namespace

std::string ShownText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t code = 0;
        const size_t length = Decode(utf8, code);
        if (length == 0) {
            // Only one byte is dropped, so decoding resumes right behind it: E2 80 cut short
            // before "A" shows as \xE2\x80A. The cast keeps a negative char from widening into
            // extra hex digits.
            shown += Escape("\\x%02X", static_cast<uint8_t>(utf8.front()));
            utf8.remove_prefix(1);
            continue;
        }
        if (!IsHidden(code)) {
            shown.append(utf8.substr(0, length));
        } else {
            switch (code) {
                case '\b':
                    shown += "\\b";
                    break;
                case '\t':
                    shown += "\\t";
                    break;
                case '\n':
                    shown += "\\n";
                    break;
                case '\f':
                    shown += "\\f";
                    break;
                case '\r':
                    shown += "\\r";
                    break;
                default:
                    shown += Escape("\\u%04X", static_cast<unsigned>(code));
            }
        }
        utf8.remove_prefix(length);
    }
    return shown;
}

}  // namespace sumivex
