// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/generation/set_sheet.h"
#include "src/generation/sheet_recipe.h"

namespace sumivex {

// The sheets a class set may hold.
inline constexpr int32_t kMaxSetSheets = 200;

// The warnings of a set that cannot be made; %d stands for the number the text tells.
inline constexpr const char* kTooFewSheetsText =
    "今の条件では、ちがう問題のプリントは%d枚までしか作れません。";
inline constexpr const char* kTooFewProblemsText =
    "今の条件で作れるちがう問題は%d問です。1枚に4問以上ないと、プリントは作れません。";
inline constexpr const char* kRepeatedSheetText =
    "このキーでは、同じ問題のプリントができてしまいます。別のキーで作り直してください。";

// Whether a set could be made, and if not, why.
enum class SetStatus {
    Ready,           // every sheet made, no two the same
    TooFewProblems,  // a sheet would hold fewer than kMinSheetProblems problems
    TooFewSheets,    // the recipe allows fewer distinct sheets than the set asks for
    RepeatedSheet,   // two drawn sheets came out the same with this key
};

// A class set, or the reason it cannot be made.
struct ClassSet {
    SetStatus status = SetStatus::Ready;
    uint64_t allowedProblems = 0;  // distinct problems the recipe allows
    uint64_t allowedSheets = 0;    // distinct sheets the recipe allows, or kManySheets
    int32_t fewestProblems = 0;    // problems on the sheet that holds the fewest
    int32_t repeated[2] = {0, 0};  // RepeatedSheet: the numbers of two sheets that match
    bool shortfall = false;        // Ready: the sheets hold fewer problems than the count
    std::vector<SetSheet> sheets;  // Ready: the sheets, in number order; otherwise empty
};

// Why sheets `first` to first + sheets - 1 make no set, in Japanese (UTF-8): `sheets` is not 1
// to kMaxSetSheets, or the numbers would pass the largest 32-bit integer; empty when they do.
std::string SetRangeFault(int32_t first, int32_t sheets);

// Makes sheets `first` to first + sheets - 1 of the set with `key` from `recipe`, each as
// SetSheetMaker makes it (`drawnFrom` as there), on up to `threads` threads (0: one per
// processor; more than one only when the set takes more than a few milliseconds), with the
// same result for any number of threads. Refuses a set of a recipe that allows fewer than
// kMinSheetProblems problems or fewer distinct sheets than `sheets`, before making any sheet.
// Throws std::out_of_range with the SetRangeFault text when there is one.
ClassSet MakeClassSet(const SheetRecipe& recipe, uint64_t key, int32_t first, int32_t sheets,
                      unsigned threads = 0, uint64_t drawnFrom = kDrawnSheetsFrom);

// The warning for a set that cannot be made, with its number in place of %d; for a set that is
// ready, the shortfall warning of a single sheet when its sheets fall short, else empty.
std::string SetWarningText(const ClassSet& set);

}  // namespace sumivex
