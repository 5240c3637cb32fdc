// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "src/generation/choice_rules.h"
#include "src/generation/operation.h"

namespace sumivex {

// One problem of the sheet: the two operands and their decimal texts.
struct ProblemSlot {
    int32_t First = 0;       // upper operand (the minuend in subtraction)
    int32_t Second = 0;      // lower operand (the subtrahend in subtraction)
    std::string FirstText;   // decimal text of First, written when a generation ends
    std::string SecondText;  // decimal text of Second
};

// The table of problems: slots numbered 1 to 21; a sheet uses at most 18 of them.
class ProblemTable {
  public:
    static constexpr int kSlots = 21;

    // Slot `k`, 1 to kSlots; any other number throws std::out_of_range.
    ProblemSlot& operator[](int k) { return slots_.at(Index(k)); }
    const ProblemSlot& operator[](int k) const { return slots_.at(Index(k)); }

  private:
    static size_t Index(int k) {
        if (k < 1 || k > kSlots) throw std::out_of_range("problem slot out of range");
        return static_cast<size_t>(k - 1);
    }
    std::array<ProblemSlot, kSlots> slots_{};
};

// The state of the whole run, owned by the main window; every run starts from these values.
struct SheetState {
    int32_t ProblemCount = 9;  // number of problems on the sheet
    int32_t PrintNo = 1;       // sheet number printed in the heading
    int32_t ShowAnswers = 0;   // 1 only while a drawing with answers runs
    int32_t SheetReady = 0;    // 1 once a generation has started: the preview may repaint
    float Scale = 0.0f;        // device pixels per sheet unit, set by every sheet drawing
    int32_t LeftMargin = kDefaultLeftMargin;  // left edge of the problems, sheet units
    int32_t TopOffset = 60;                   // top edge of the first problem row, sheet units
    ProblemTable Table;                       // the problems
    // The operation the problems of the table were generated with: the sheet's title, signs
    // and answers, whatever the window's choice has become since.
    Operation GeneratedOperation = Operation::Add;
};

}  // namespace sumivex
