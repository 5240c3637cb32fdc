// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/sheet_generation.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "src/generation/conversion.h"
#include "src/generation/digit_pair.h"
#include "src/generation/random.h"

namespace sumivex {

int32_t GenerateSheet(GenerationHost& host, SheetState& state) {
    state.PrintNo = StrToInt(host.SheetNumberText());
    state.ProblemCount = host.ProblemCount();
    state.SheetReady = 1;

    // The settings cannot change while the problems are drawn, so they are read once here,
    // for this generation only.
    const Operation op = host.SheetOperation();
    std::array<PlaceBounds, kDrawOrder.size()> bounds;
    PlaceDraws places;
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        bounds[p] = host.Bounds(kDrawOrder[p]);
        places[p].mode = host.Carry(kDrawOrder[p]);
    }

    const int32_t count = state.ProblemCount;
    // The texts are converted where the first attempt would convert them, so a sheet of no
    // problems converts none, and a bad text stops the generation before any slot is written.
    if (count >= 1) {
        for (size_t p = 0; p < kDrawOrder.size(); ++p) places[p].ranges = ReadRanges(bounds[p]);
    }

    // Slot 1 of the table is out[0]; a count beyond the table fills every slot and then stops
    // where the next slot would be, as a table lookup of it would.
    std::array<Operands, ProblemTable::kSlots> out;
    const int32_t drawn = std::min(count, ProblemTable::kSlots);
    ProblemsDrawn result;
    WithRandomDraws([&](auto& random) {
        result = detail::DrawProblems(random, op, places, drawn, out.data());
    });

    ProblemTable& table = state.Table;
    const int32_t written = result.gaveUp ? result.accepted + 1 : result.accepted;
    for (int32_t k = 1; k <= written; ++k) {
        table[k].First = out[static_cast<size_t>(k - 1)].First;
        table[k].Second = out[static_cast<size_t>(k - 1)].Second;
    }
    if (result.gaveUp) {
        state.ProblemCount = result.accepted;
        host.MessageBeep(kInformationBeep);
        host.ShowWarning(kShortfallText, kShortfallTitle);
    } else if (count > ProblemTable::kSlots) {
        throw std::out_of_range("problem slot out of range");
    }

    for (int32_t k = 1; k <= state.ProblemCount; ++k) {
        table[k].FirstText = IntToStr(table[k].First);
        table[k].SecondText = IntToStr(table[k].Second);
    }
    // The sheet is drawn with the operation of its texts: a sheet that wrote none keeps the
    // earlier sheet's, whose problems the table still holds.
    if (state.ProblemCount > 0) state.GeneratedOperation = op;
    return result.failMark;
}

}  // namespace sumivex
