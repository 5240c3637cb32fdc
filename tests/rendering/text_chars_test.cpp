// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/text_chars.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace sumivex {
namespace {

TEST(TextCharsTest, SplitsIntoCodePoints) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"ascii", "+ 45", {"+", " ", "4", "5"}},
        {"two and three bytes", "é計", {"é", "計"}},
        {"four bytes",
         "\xF0\x9F\x98\x80"
         "1",
         {"\xF0\x9F\x98\x80", "1"}},
        // Malformed text: a stray continuation byte joins the character before it, a lone one
        // at the start is a character of its own, a cut-off sequence ends where the text ends.
        {"stray continuation",
         "1\x80"
         "2",
         {"1\x80", "2"}},
        {"leading continuation",
         "\x80"
         "1",
         {"\x80", "1"}},
        {"cut off", "1\xE8\xA8", {"1", "\xE8\xA8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> chars;
        for (const std::string_view ch : TextChars(c.text)) chars.emplace_back(ch);
        EXPECT_EQ(chars, c.expected);
    }
}

}  // namespace
}  // namespace sumivex
