// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sumivex {
namespace {

TEST(ShownText, EscapesWhatCouldBreakOrTurnTheMessage) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, because one case holds a NUL: its length of 7
        // keeps the "ces" after it.
        std::string text;
        std::string shown;
    };
    // Backslashes are not doubled, so a typed backslash and n look the same as an escaped new
    // line: the result is for reading, not for turning back. In a cut character each byte is
    // escaped by itself, E3 and then 81.
    const Case cases[] = {
        {"plain", "kadai.pdf", "kadai.pdf"},
        {"Japanese and a full-width space", "授業　1/たし算.sumivex", "授業　1/たし算.sumivex"},
        {"quotes and backslashes stay", "a\"b\\c'", "a\"b\\c'"},
        {"empty", "", ""},
        {"new line and tab", "a\nb\tc\r", "a\\nb\\tc\\r"},
        {"backspace and form feed", "\b\f", "\\b\\f"},
        {"a NUL inside", std::string("pla\0ces", 7), "pla\\u0000ces"},
        {"an ESC sequence", "\x1b[31mred\x1b[0m", "\\u001B[31mred\\u001B[0m"},
        {"DEL", "a\x7f", "a\\u007F"},
        {"C1 controls", "\xc2\x80\xc2\x9b\xc2\x9f", "\\u0080\\u009B\\u009F"},
        {"right-to-left override",
         "abc\xe2\x80\xae"
         "fdp.exe",
         "abc\\u202Efdp.exe"},
        {"every embedding and override", "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad",
         "\\u202A\\u202B\\u202C\\u202D"},
        {"isolates", "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
         "\\u2066\\u2067\\u2068\\u2069"},
        {"marks", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\u200E\\u200F\\u061C"},
        {"line and paragraph separators",
         "a\xe2\x80\xa8"
         "b\xe2\x80\xa9",
         "a\\u2028b\\u2029"},
        {"neighbours stay", "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xc2\xa0",
         "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xc2\xa0"},
        {"emoji", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a cut character", "a\xe3\x81", "a\\xE3\\x81"},
        {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"an encoded surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"Latin-1 bytes", "caf\xe9", "caf\\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownText(c.text), c.shown);
    }
}

}  // namespace
}  // namespace sumivex
