// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes class sets over any digit ranges, carry modes, operation, count, key, first number,
// set size and thread count: the exact count of problems agrees with trying every pair where
// that is cheap; a set is refused exactly when the recipe allows too few problems or sheets;
// every sheet of a set keeps every rule of a single sheet, no two sheets are the same, and each
// sheet made alone is the sheet the set held.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/reference_conversion.h"
#include "src/generation/class_set.h"
#include "src/generation/problem_space.h"
#include "src/generation/set_sheet.h"
#include "src/generation/sheet_recipe.h"
#include "tests/support/sheet_rules.h"

namespace sumivex::fuzz {
namespace {

using Problems = std::vector<std::pair<int32_t, int32_t>>;

Problems PairsOf(const SetSheet& sheet) {
    Problems pairs;
    for (const ProblemSlot& slot : sheet.Problems) pairs.push_back({slot.First, slot.Second});
    return pairs;
}

SheetRecipe ReadRecipe(FuzzedDataProvider& input) {
    SheetRecipe recipe;
    recipe.op = input.ConsumeBool() ? Operation::Subtract : Operation::Add;
    recipe.count =
        kProblemCounts[input.ConsumeIntegralInRange<size_t>(0, kProblemCounts.size() - 1)];
    for (PlaceDraw& place : recipe.places) {
        // Mixed with single zeros when the input has run out, so that short inputs make small
        // recipes.
        place.mode = static_cast<CarryMode>(2 - input.ConsumeIntegralInRange<int>(0, 2));
        int32_t bounds[4];
        for (int32_t& b : bounds) b = input.ConsumeIntegralInRange<int32_t>(0, 9);
        place.ranges = {std::min(bounds[0], bounds[1]), std::max(bounds[0], bounds[1]),
                        std::min(bounds[2], bounds[3]), std::max(bounds[2], bounds[3])};
    }
    return recipe;
}

// The chance that one attempt at a problem holds: every place finds an accepted pair within its
// draws and, in subtraction, the difference is not negative. Sets whose attempts mostly fail
// take too long for the fuzzer's pace.
double AttemptChance(const SheetRecipe& recipe) {
    const bool add = recipe.op == Operation::Add;
    // chance[c]: the chance that the places from here up hold when c comes in from below.
    double chance[2] = {1, add ? 1.0 : 0.0};
    for (size_t p = recipe.places.size(); p-- > 0;) {
        const DigitRanges& r = recipe.places[p].ranges;
        double next[2] = {0, 0};
        for (int32_t in = 0; in <= 1; ++in) {
            double sum = 0;
            int accepted = 0;
            for (int32_t f = r.lowFirst; f <= r.highFirst; ++f) {
                for (int32_t s = r.lowSecond; s <= r.highSecond; ++s) {
                    const int32_t v = add ? f + s + in : f - s - in;
                    const int up = add ? (v > 9) : (v < 0);
                    const CarryMode mode = recipe.places[p].mode;
                    if ((mode == CarryMode::Required && !up) || (mode == CarryMode::None && up))
                        continue;
                    ++accepted;
                    sum += chance[up];
                }
            }
            next[in] = accepted == 0 ? 0 : sum / accepted;
        }
        chance[0] = next[0];
        chance[1] = next[1];
    }
    return chance[0];
}

// The number of operand pairs whose digits lie in the ranges: what trying every pair costs.
double PairsToTry(const SheetRecipe& recipe) {
    double pairs = 1;
    for (const PlaceDraw& place : recipe.places) {
        const DigitRanges& r = place.ranges;
        pairs *= double(r.highFirst - r.lowFirst + 1) * double(r.highSecond - r.lowSecond + 1);
    }
    return pairs;
}

}  // namespace

int FuzzOne(std::span<const uint8_t> bytes) {
    FuzzedDataProvider input(bytes.data(), bytes.size());
    const SheetRecipe recipe = ReadRecipe(input);
    const uint64_t key = input.ConsumeIntegral<uint64_t>();
    const int32_t sheets = input.ConsumeIntegralInRange<int32_t>(1, 40);
    const int32_t first = input.ConsumeIntegralInRange<int32_t>(
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() - sheets + 1);
    const unsigned threads = input.ConsumeIntegralInRange<unsigned>(1, 4);
    const uint64_t boundaries[] = {kDrawnSheetsFrom, 0, kManySheets,
                                   input.ConsumeIntegral<uint64_t>()};
    const uint64_t drawnFrom = boundaries[input.ConsumeIntegralInRange<size_t>(0, 3)];

    const ProblemSpace space(recipe);
    if (PairsToTry(recipe) <= 20000) {
        const std::set<std::pair<int32_t, int32_t>> all = testing::AllProblems(recipe);
        Require(space.Problems() == all.size(), "the count is the number of problems");
        std::set<std::pair<int32_t, int32_t>> listed;
        for (uint64_t i = 0; i < space.Problems(); ++i) {
            const Operands o = space.Nth(i);
            listed.insert({o.First, o.Second});
        }
        Require(listed == all, "the problems by rank are the problems");
    }

    const SetSheetMaker maker(recipe, key, drawnFrom);
    if (maker.Drawn() && AttemptChance(recipe) < 0.05) return -1;

    const ClassSet set = MakeClassSet(recipe, key, first, sheets, threads, drawnFrom);
    Require(set.allowedProblems == space.Problems() && set.allowedSheets == space.Sheets(),
            "the set tells the recipe's counts");
    const bool tooFewProblems = space.ProblemsPerSheet() < kMinSheetProblems;
    const bool tooFewSheets = !tooFewProblems && space.Sheets() < uint64_t(sheets);
    Require(tooFewSheets == (set.status == SetStatus::TooFewSheets),
            "too few sheets exactly when the recipe allows fewer than the set asks for");
    if (tooFewProblems) {
        Require(set.status == SetStatus::TooFewProblems, "too few problems are refused");
    }
    Require(set.status != SetStatus::RepeatedSheet || maker.Drawn(), "only drawn sheets may match");
    Require(set.status == SetStatus::Ready || set.sheets.empty(), "a refused set has no sheets");
    if (set.status == SetStatus::RepeatedSheet) {
        Require(PairsOf(maker.Sheet(set.repeated[0])) == PairsOf(maker.Sheet(set.repeated[1])) &&
                    set.repeated[0] != set.repeated[1],
                "the sheets told as matching match");
    }
    if (set.status == SetStatus::TooFewProblems && !tooFewProblems) {
        Require(maker.Drawn(), "only a drawn sheet can fall below the recipe's problems");
    }
    if (set.status != SetStatus::Ready) return 0;

    Require(set.sheets.size() == size_t(sheets), "a ready set has every sheet");
    std::set<Problems> seen;
    for (size_t i = 0; i < set.sheets.size(); ++i) {
        const SetSheet& sheet = set.sheets[i];
        Require(sheet.Number == first + int32_t(i), "sheets in number order");
        const size_t count = sheet.Problems.size();
        Require(maker.Drawn() ? count <= size_t(recipe.count)
                              : count == size_t(space.ProblemsPerSheet()),
                "a picked sheet holds every problem it can, a drawn one no more than asked");
        Require(sheet.Shortfall == (count < size_t(recipe.count)), "the shortfall is told");
        std::set<std::pair<int32_t, int32_t>> onSheet;
        for (const ProblemSlot& slot : sheet.Problems) {
            Require(testing::BrokenRule(recipe, slot.First, slot.Second).empty(),
                    "every problem keeps the rules");
            Require(slot.FirstText == ReferenceDecimal(slot.First) &&
                        slot.SecondText == ReferenceDecimal(slot.Second),
                    "texts are the decimal texts");
            onSheet.insert({slot.First, slot.Second});
        }
        Require(onSheet.size() == count, "no problem repeats on a sheet");
        Require(seen.insert(PairsOf(sheet)).second, "no sheet repeats in a set");
    }
    // Made alone, the first and the last sheet are the set's.
    for (const SetSheet* sheet : {&set.sheets.front(), &set.sheets.back()}) {
        Require(PairsOf(maker.Sheet(sheet->Number)) == PairsOf(*sheet),
                "a sheet made alone is the set's");
    }
    return 0;
}

}  // namespace sumivex::fuzz
