// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/generation/operation.h"
#include "src/generation/sheet_state.h"

namespace sumivex::testing {

// The window's own sheet as its run state holds it, to compare before and after a print or a
// class set, which must leave it alone.
struct SheetSnapshot {
    int32_t printNo = 0;
    int32_t count = 0;
    int32_t ready = 0;
    Operation op = Operation::Add;
    std::vector<std::string> texts;  // every slot's two texts
    bool operator==(const SheetSnapshot&) const = default;
};

inline SheetSnapshot Snapshot(const SheetState& state) {
    SheetSnapshot shot{
        state.PrintNo, state.ProblemCount, state.SheetReady, state.GeneratedOperation, {}};
    for (int k = 1; k <= ProblemTable::kSlots; ++k) {
        shot.texts.push_back(state.Table[k].FirstText);
        shot.texts.push_back(state.Table[k].SecondText);
    }
    return shot;
}

}  // namespace sumivex::testing
