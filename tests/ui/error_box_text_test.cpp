// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/error_box_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>

namespace sumivex {
namespace {

// Checks two text helpers through tables of cases: one that closes a message with a period, and
// one that shortens a text around an ellipsis. Each row runs under a SCOPED_TRACE with its name,
// so a failure tells which row broke, and the checks are EXPECTs, so the remaining rows still run.
// The rows share no state and may stand in any order.
struct Case {
    const char* name;
    std::string message;
    std::string expected;
};

// The last character decides, by its code compared with the period's 0x2E. "a/" ends in 0x2F and
// becomes "a/.", while "a-" ends in 0x2D and stays. The full stop 。 is U+3002, far above, so it
// gets a period as well. An empty message has no last character and stays empty.
TEST(ErrorBoxText, AddsAPeriodAfterACharacterAboveThePeriod) {
    const Case cases[] = {
        {"conversion error", "'abc' は整数ではありません", "'abc' は整数ではありません."},
        {"printer error", "デフォルト プリンタが存在しません",
         "デフォルト プリンタが存在しません."},
        {"ends in period", "failed.", "failed."},
        {"ends in Japanese full stop", "失敗しました。", "失敗しました。."},
        {"ends in letter", "no printer", "no printer."},
        {"ends in digit", "error 42", "error 42."},
        {"ends in slash, above the period", "a/", "a/."},
        {"ends in hyphen, below the period", "a-", "a-"},
        {"ends in comma, below the period", "a,", "a,"},
        {"ends in space, below the period", "a ", "a "},
        {"ends in exclamation mark", "stop!", "stop!"},
        {"ends in a four-byte character", "𠮷", "𠮷."},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorBoxText(c.message), c.expected);
    }
}

// The kept characters are split with the odd one going to the start: 5 of ten gives 3 + 2,
// "123…90". The ellipsis is not counted in `keep`.
TEST(ElideMiddle, KeepsTheFirstAndLastWholeCharactersAroundAnEllipsis) {
    struct ElideCase {
        const char* name;
        const char* text;
        qsizetype keep;
        const char* expected;
    };
    const ElideCase cases[] = {
        {"short enough", "12345", 5, "12345"},
        {"empty", "", 0, ""},
        {"even count", "1234567890", 4, "12…90"},
        {"odd count keeps one more at the start", "1234567890", 5, "123…90"},
        {"one kept", "1234567890", 1, "1…"},
        {"none kept", "1234567890", 0, "…"},
        {"a negative count keeps none", "123", -2, "…"},
        {"one fewer than the text", "abcd", 3, "ab…d"},
        {"surrogate pairs stay whole", "😀😃😄😁😆", 2, "😀…😆"},
        {"fits in characters though not in units", "😀😃", 2, "😀😃"},
        {"combining marks stay with their letters", "e\u0301a\u0308o\u0323u\u0301", 2,
         "e\u0301…u\u0301"},
        {"emoji sequences stay whole", "👍🏽ab👨‍👩‍👧", 2,
         "👍🏽…👨‍👩‍👧"},
        {"CR LF is one character", "a\r\nb\r\nc", 2, "a…c"},
        {"a line break at the cut", "1\n2\n3\n4", 4, "1\n…\n4"},
    };
    for (const ElideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ElideMiddle(QString::fromUtf8(c.text), c.keep).toStdString(), c.expected);
    }
}

}  // namespace
}  // namespace sumivex
