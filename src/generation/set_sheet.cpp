// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/set_sheet.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "src/generation/conversion.h"
#include "src/generation/keyed_permutation.h"
#include "src/generation/random.h"

namespace sumivex {

namespace {

// Keeps the seeds of the drawn sheets apart from the key of the shuffle of the picked ones.
constexpr uint64_t kNumberSalt = 0x5D4E3C2B1A0F9E8Dull;
constexpr uint64_t kShuffleSalt = 0xC3A5C85C97CB3127ull;

ProblemSlot SlotOf(const Operands& problem) {
    return {problem.First, problem.Second, IntToStr(problem.First), IntToStr(problem.Second)};
}

// `recipe`, once its count and ranges are what the count of problems and the picking of sheets
// rely on.
const SheetRecipe& Checked(const SheetRecipe& recipe) {
    if (recipe.count < 1 || recipe.count > kMaxSheetProblems)
        throw std::invalid_argument("problem count out of range");
    for (const PlaceDraw& place : recipe.places) {
        const DigitRanges& r = place.ranges;
        if (r.lowFirst < 0 || r.lowFirst > r.highFirst || r.highFirst > 9 || r.lowSecond < 0 ||
            r.lowSecond > r.highSecond || r.highSecond > 9)
            throw std::invalid_argument("digit range out of order or out of range");
    }
    return recipe;
}

}  // namespace

uint64_t SheetSeed(uint64_t key, int32_t number) {
    return key ^ Mix64(static_cast<uint64_t>(static_cast<uint32_t>(number)) ^ kNumberSalt);
}

SetSheetMaker::SetSheetMaker(const SheetRecipe& recipe, uint64_t key, uint64_t drawnFrom)
    : recipe_(Checked(recipe)), key_(key), space_(recipe_) {
    drawn_ = space_.ProblemsPerSheet() == recipe_.count && space_.Sheets() >= drawnFrom;
}

SetSheet SetSheetMaker::Sheet(int32_t number) const {
    return drawn_ ? DrawnSheet(number) : PickedSheet(number);
}

SetSheet SetSheetMaker::DrawnSheet(int32_t number) const {
    Wyrand engine;
    engine.Seed(SheetSeed(key_, number));
    detail::EngineDraws random{engine};
    std::array<Operands, kMaxSheetProblems> out;
    const int32_t count = std::min(recipe_.count, kMaxSheetProblems);
    const ProblemsDrawn drawn =
        detail::DrawProblems(random, recipe_.op, recipe_.places, count, out.data());

    SetSheet sheet;
    sheet.Number = number;
    sheet.Op = recipe_.op;
    sheet.Problems.reserve(static_cast<size_t>(drawn.accepted));
    for (int32_t k = 0; k < drawn.accepted; ++k)
        sheet.Problems.push_back(SlotOf(out[static_cast<size_t>(k)]));
    sheet.Shortfall = drawn.accepted < recipe_.count;
    return sheet;
}

SetSheet SetSheetMaker::PickedSheet(int32_t number) const {
    SetSheet sheet;
    sheet.Number = number;
    sheet.Op = recipe_.op;
    const uint64_t sheets = space_.Sheets();
    const uint64_t problems = space_.Problems();
    if (sheets == 0) {
        sheet.Shortfall = true;
        return sheet;
    }
    // Consecutive numbers have consecutive places in the shuffle, so up to `sheets` of them in
    // a row get different ranks.
    const uint64_t place =
        static_cast<uint64_t>(int64_t{number} - std::numeric_limits<int32_t>::min()) % sheets;
    uint64_t rank = KeyedPermutation(sheets, key_ ^ kShuffleSalt)(place);

    // The rank, read as a number whose k-th digit counts up to problems - k, picks the k-th
    // problem among those not yet on the sheet.
    std::array<uint64_t, kMaxSheetProblems> used{};
    const int32_t perSheet = space_.ProblemsPerSheet();
    sheet.Problems.reserve(static_cast<size_t>(perSheet));
    for (int32_t k = 0; k < perSheet; ++k) {
        const uint64_t choices = problems - static_cast<uint64_t>(k);
        uint64_t pick = rank % choices;
        rank /= choices;
        // The pick-th problem not yet used: step over the used ranks at or below it, in order.
        const auto usedEnd = used.begin() + k;
        std::sort(used.begin(), usedEnd);
        for (auto u = used.begin(); u != usedEnd; ++u) {
            if (*u <= pick) ++pick;
        }
        used[static_cast<size_t>(k)] = pick;
        sheet.Problems.push_back(SlotOf(space_.Nth(pick)));
    }
    sheet.Shortfall = perSheet < recipe_.count;
    return sheet;
}

SetSheet MakeSetSheet(const SheetRecipe& recipe, uint64_t key, int32_t number) {
    return SetSheetMaker(recipe, key).Sheet(number);
}

void PutOnState(const SetSheet& sheet, SheetState& state) {
    state.PrintNo = sheet.Number;
    state.ProblemCount = static_cast<int32_t>(sheet.Problems.size());
    state.SheetReady = 1;
    state.GeneratedOperation = sheet.Op;
    for (size_t k = 0; k < sheet.Problems.size(); ++k)
        state.Table[static_cast<int>(k) + 1] = sheet.Problems[k];
}

}  // namespace sumivex
