// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/sheet_recipe.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "src/generation/conversion.h"
#include "src/generation/sheet_generation.h"
#include "tests/support/bad_bound_texts.h"
#include "tests/support/fake_host.h"
#include "tests/support/scripted_random.h"

namespace sumivex {
namespace {

using testing::FakeHost;

// Checks how MakeRecipe turns the window's texts and choices into a SheetRecipe. Bounds are
// converted, put in order and stored by place from the ones up. A text that is no integer must
// give the same error as GenerateSheet, which GenerateSheetError runs for comparison, while an
// integer outside 0..9 or a count not on offer is refused with errors of its own.
TEST(MakeRecipe, ReadsOrderedRangesModesOperationAndCount) {
    FakeHost host;
    host.operation = Operation::Subtract;
    host.count = 15;
    host.SetBounds(DigitPlace::I, "7", "2", "0", "9");
    host.SetBounds(DigitPlace::M, "5", "5", "4", "1");
    host.SetMode(DigitPlace::J, CarryMode::Required);
    host.SetMode(DigitPlace::S, CarryMode::None);
    const SheetRecipe recipe = MakeRecipe(host);
    EXPECT_EQ(recipe.op, Operation::Subtract);
    EXPECT_EQ(recipe.count, 15);
    // Places in draw order: I, J, H, S, M.
    const DigitRanges& ones = recipe.places[0].ranges;
    // The first operand was entered as 7 and 2 and comes out as 2..7.
    EXPECT_EQ((std::array{ones.lowFirst, ones.highFirst, ones.lowSecond, ones.highSecond}),
              (std::array{2, 7, 0, 9}));
    const DigitRanges& top = recipe.places[4].ranges;
    EXPECT_EQ((std::array{top.lowFirst, top.highFirst, top.lowSecond, top.highSecond}),
              (std::array{5, 5, 1, 4}));
    // No mode was set for the ones, so this is the fake window's default.
    EXPECT_EQ(recipe.places[0].mode, CarryMode::Mixed);
    EXPECT_EQ(recipe.places[1].mode, CarryMode::Required);
    EXPECT_EQ(recipe.places[3].mode, CarryMode::None);
}

// The error GenerateSheet raises for the same settings, or an empty text for none.
std::string GenerateSheetError(FakeHost host) {
    SheetState state;
    testing::ScriptedRandom random;  // keeps the program-wide generator out of it
    try {
        GenerateSheet(host, state);
    } catch (const ConvertError& e) {
        return e.what();
    }
    return "";
}

TEST(MakeRecipe, TextThatIsNotAnIntegerGivesGenerateSheetsError) {
    for (const testing::BadBoundText& c : testing::kBadBoundTexts) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        c.setUp(host);
        try {
            MakeRecipe(host);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), c.named);
            // If GenerateSheet raised nothing, the helper gives an empty text and this comparison
            // fails.
            EXPECT_EQ(std::string(e.what()), GenerateSheetError(host));
        }
    }
}

TEST(MakeRecipe, BoundOutsideTheDigitsIsRefusedByName) {
    struct Case {
        const char* text;
        DigitPlace place;
    };
    for (const Case& c : {Case{"12", DigitPlace::I}, Case{"-1", DigitPlace::J},
                          Case{"$A", DigitPlace::M}, Case{"+10", DigitPlace::H}}) {
        SCOPED_TRACE(c.text);
        FakeHost host;
        // Only the second operand's first bound is outside the digits; the reversed 3 and 0 are
        // merely put in order.
        host.SetBounds(c.place, "3", "0", c.text, "4");
        try {
            MakeRecipe(host);
            ADD_FAILURE() << "no error";
        } catch (const DigitRangeError& e) {
            // The error keeps the text as typed: $A is reported as $A, not as 10.
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.text) + "' は 0 から 9 までの数字ではありません");
        }
    }
    // Any integer form of a digit is a digit.
    FakeHost host;
    // These read as 5, 3, 9 and 0, and each pair is then ordered into 3..5 and 0..9.
    host.SetBounds(DigitPlace::I, " 5", "+3", "$9", "0x0");
    const DigitRanges r = MakeRecipe(host).places[0].ranges;
    EXPECT_EQ((std::array{r.lowFirst, r.highFirst, r.lowSecond, r.highSecond}),
              (std::array{3, 5, 0, 9}));
}

TEST(MakeRecipe, ACountOutsideTheChoiceIsRefused) {
    // 10 lies between the accepted counts 9 and 15, so the check goes by the list of choices and
    // not by a smallest and largest count.
    for (int32_t count : {6, 21, 0, 10}) {
        FakeHost host;
        host.count = count;
        EXPECT_THROW(MakeRecipe(host), std::out_of_range);
    }
}

}  // namespace
}  // namespace sumivex
