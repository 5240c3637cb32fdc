// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "src/generation/shown_text.h"

namespace sumivex {
namespace {

// Pins the conversion between texts and 32-bit integers from both directions. Accepted texts are
// compared with their values; rejected ones must throw a ConvertError, whose message quotes an
// escaped form of the input while text() still returns the input itself. AcceptCase rows are read
// from text to value for StrToInt and from value to text for IntToStr, where a round trip closes
// the loop.
struct AcceptCase {
    const char* text;
    int32_t expected;
};

TEST(StrToInt, AcceptsEveryIntegerForm) {
    // A sign acts on the finished 32-bit hexadecimal value: $FFFFFFFF is already -1, so -$FFFFFFFF
    // gives 1, and -$80000000 wraps back to INT32_MIN. Leading zeros do not count towards the
    // range.
    const AcceptCase cases[] = {
        {"0", 0},
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"   12", 12},
        {" -12", -12},
        {" +12", 12},
        {"000123", 123},
        {"2147483647", INT32_MAX},
        {"+2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-0002147483648", INT32_MIN},
        {"$FF", 255},
        {"$ff", 255},
        {"x1A", 26},
        {"X1a", 26},
        {"0x10", 16},
        {"0X10", 16},
        {"  $A", 10},
        {"+0x0", 0},
        {"-$10", -16},
        {"$00000000", 0},
        {"$7FFFFFFF", INT32_MAX},
        // Hexadecimal is a 32-bit two's-complement value.
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFE", -2},
        {"-$FFFFFFFF", 1},
        {"-$80000000", INT32_MIN},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.expected);
    }
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
    const char* cases[] = {
        "",   // empty
        " ",  // blanks only
        "   ",
        "+",  // sign alone
        "-",
        "--1",  // two signs
        "+-1",
        "- 1",  // blank after the sign
        "12 ",  // trailing blank
        "1 2",
        "\t1",  // only blanks lead
        "1\n",
        "a",
        "abc",
        "1.5",
        "1e3",
        "0b1",
        "2147483648",  // just past the range
        "-2147483649",
        "99999999999999999999999",
        "$",  // prefix without digits
        "x",
        "0x",
        "-$",
        "$123456789",  // nine hexadecimal digits
        "$G",
        "0x-1",
        "$ F",
        "\xEF\xBC\x91",  // full-width digit one
        "\xEF\xBC\x91\xEF\xBC\x92",
        "\xE3\x80\x80\x31",  // ideographic space is no blank: U+3000 then "1"
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("text '") + text + "'");
        try {
            const int32_t value = StrToInt(text);
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test at the first one accepted.
            ADD_FAILURE() << "accepted as " << value;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + ShownText(text) + "' は整数ではありません");
            EXPECT_EQ(e.text(), text);
        }
    }
}

// A field may hold anything pasted into it; the box shows it, never applies it.
TEST(StrToInt, TheMessageShowsTheTextEscaped) {
    struct Case {
        // A std::string, because one row has a NUL in the middle, where a plain C string would
        // end.
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"\t1", "'\\t1' は整数ではありません"},
        {"1\n", "'1\\n' は整数ではありません"},
        {std::string("1\0"
                     "2",
                     3),
         "'1\\u00002' は整数ではありません"},
        {"\xe2\x80\xae"
         "21",
         "'\\u202E21' は整数ではありません"},
        {"\x1b[2J", "'\\u001B[2J' は整数ではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            StrToInt(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.text(), c.text) << "the text itself is kept";
        }
    }
}

TEST(StrToInt, MessageIsExactUtf8) {
    try {
        StrToInt("abc");
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        // The bytes are spelled out so that the expected text does not depend on the encoding
        // assumed for this source file.
        EXPECT_STREQ(e.what(),
                     "'abc' \xE3\x81\xAF\xE6\x95\xB4\xE6\x95\xB0\xE3\x81\xA7\xE3\x81\xAF"
                     "\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93");
    }
}

TEST(StrToInt, EmbeddedNulIsRejected) {
    // The literal is split because "\02" would be read as a single octal escape. The length 3
    // keeps the NUL and the 2 behind it; without it the text would shrink to a valid "1".
    const std::string text(
        "1\0"
        "2",
        3);
    EXPECT_THROW(StrToInt(text), ConvertError);
}

TEST(IntToStr, PlainDecimal) {
    const AcceptCase cases[] = {
        {"0", 0},
        {"-1", -1},
        {"1234567", 1234567},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The table is read backwards here, so its texts must be in the one form IntToStr writes:
        // no plus sign, leading zeros or hexadecimal.
        EXPECT_EQ(IntToStr(c.expected), c.text);
        EXPECT_EQ(StrToInt(IntToStr(c.expected)), c.expected);
    }
}

}  // namespace
}  // namespace sumivex
