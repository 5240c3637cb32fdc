// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/error_box_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sumivex {
namespace {

struct Case {
    const char* name;
    std::string message;
    std::string expected;
};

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

}  // namespace
}  // namespace sumivex
