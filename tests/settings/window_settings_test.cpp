// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe that a settings file's choices make, read from their values, against the recipe
// the window's fields make of the same choices.
#include "src/settings/window_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "src/generation/sheet_recipe.h"
#include "tests/support/settings_host.h"

namespace sumivex {
namespace {

// Compares the operation, the count and each place's range ends and mode one by one with EXPECT,
// which does not stop at a mismatch, so one run shows every field that differs.
void ExpectSameRecipe(const SheetRecipe& a, const SheetRecipe& b) {
    EXPECT_EQ(a.op, b.op);
    EXPECT_EQ(a.count, b.count);
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        // Adds the index of the place to the failure messages, as the checks below read alike for
        // each place.
        SCOPED_TRACE(p);
        const DigitRanges& x = a.places[p].ranges;
        const DigitRanges& y = b.places[p].ranges;
        EXPECT_EQ(x.lowFirst, y.lowFirst);
        EXPECT_EQ(x.highFirst, y.highFirst);
        EXPECT_EQ(x.lowSecond, y.lowSecond);
        EXPECT_EQ(x.highSecond, y.highSecond);
        EXPECT_EQ(a.places[p].mode, b.places[p].mode);
    }
}

TEST(RecipeOf, IsTheRecipeTheWindowsFieldsMakeOfTheSameChoices) {
    struct Case {
        const char* name;
        // Edits default settings in place, so a case names just what it changes and the rest keeps
        // its default.
        std::function<void(WindowSettings&)> change;
    };
    const Case cases[] = {
        {"the defaults", [](WindowSettings&) {}},
        {"bounds in either order, carries of every kind",
         [](WindowSettings& s) {
             // Each of these three places has one pair that runs downwards: 9 to 1, then 8 to 2,
             // then 9 to 0. J also has a pair of equal bounds, 3 and 3.
             s.Place(DigitPlace::I) = {{9, 1}, {0, 7}, CarryMode::Required};
             s.Place(DigitPlace::J) = {{3, 3}, {8, 2}, CarryMode::None};
             s.Place(DigitPlace::M) = {{0, 9}, {9, 0}, CarryMode::Mixed};
         }},
        {"subtraction of 18 problems",
         [](WindowSettings& s) {
             s.operation = Operation::Subtract;
             s.count = 18;
             s.Place(DigitPlace::H) = {{5, 9}, {0, 4}, CarryMode::None};
         }},
        {"12 problems", [](WindowSettings& s) { s.count = 12; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no change carries over to the next.
        WindowSettings settings;
        c.change(settings);
        // The same settings go straight to RecipeOf and, through the host, to MakeRecipe, so the
        // table needs no expected recipes.
        ExpectSameRecipe(RecipeOf(settings), MakeRecipe(testing::HostFor(settings)));
    }
}

// The values are set directly in the struct. Each case spoils one value of the defaults, which the
// test above passes through RecipeOf, so the exception comes from that value.
TEST(RecipeOf, RefusesWhatNoSettingsFileHolds) {
    struct Case {
        const char* name;
        std::function<void(WindowSettings&)> change;
        bool digit;  // DigitRangeError, else std::out_of_range
    };
    const Case cases[] = {
        {"a bound of 10", [](WindowSettings& s) { s.Place(DigitPlace::J).lower.max = 10; }, true},
        {"a bound of -1", [](WindowSettings& s) { s.Place(DigitPlace::M).upper.min = -1; }, true},
        {"a count of 10", [](WindowSettings& s) { s.count = 10; }, false},
        {"a count of 21", [](WindowSettings& s) { s.count = 21; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSettings settings;
        c.change(settings);
        // EXPECT_THROW takes the exception as a type, fixed when compiling, so the flag has to
        // choose between two calls.
        if (c.digit)
            EXPECT_THROW(RecipeOf(settings), DigitRangeError);
        else
            EXPECT_THROW(RecipeOf(settings), std::out_of_range);
    }
}

}  // namespace
}  // namespace sumivex
