// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "src/generation/carry_mode.h"
#include "src/generation/digit_place.h"
#include "src/generation/generation_host.h"
#include "src/generation/int32_math.h"
#include "src/generation/operation.h"
#include "src/generation/problem_style.h"
#include "src/rendering/sheet_choices.h"

namespace sumivex {

class TForm1;

// The number of problems for item `countIndex` of the problem-count choice: 3 x index + 9,
// that is 9, 12, 15 or 18 (wrapping like all 32-bit arithmetic for any other index).
constexpr int32_t ProblemCountFor(int32_t countIndex) { return WrapAdd(WrapMul(3, countIndex), 9); }

// The operation an item index of the "記号" group selects: 0 adds, every other index
// (including -1, no item) subtracts, as the sheet's sign says.
Operation OperationAt(int itemIndex);
// The problem form an item index of "問題形式" selects: 1 is the expression form, every other
// index the column form.
ProblemStyle StyleAt(int itemIndex);
// The carry mode an item index of a carry group selects: 0 Required, 1 None, every other
// index Mixed, the group's default.
CarryMode CarryAt(int itemIndex);
// The other way: the item of each group that selects a choice, so that the window's item
// indices stay here. CountItem gives -1 (no item) for a count the group does not offer.
int OperationItem(Operation op);
int StyleItem(ProblemStyle style);
int CarryItem(CarryMode mode);
int CountItem(int32_t count);

// The window's settings and choices as typed values, read from the controls of the window at
// the moment of use: the one reader that the generation (with the beep and the warning box of
// the message boxes in use) and the drawing both read, so that every item index (even -1,
// which only code can set) maps to one value both agree on.
class WindowChoices : public GenerationHost, public SheetChoices {
  public:
    // Reads the controls of `form`, which outlives it.
    explicit WindowChoices(const TForm1& form);

    // SheetSettings: the sheet number (PrnNum), the count (ProblemCountFor the item of
    // QPattern), the operation
    // (MarkCheck), the bound fields and the carry groups.
    std::string SheetNumberText() const override;
    int32_t ProblemCount() const override;
    Operation SheetOperation() const override;
    PlaceBounds Bounds(DigitPlace place) const override;
    CarryMode Carry(DigitPlace place) const override;

    // GenerationHost: the beep and the warning box of the message boxes in use.
    void MessageBeep(unsigned type) override;
    void ShowWarning(const std::string& text, const std::string& title) override;

    // SheetChoices: the problem form (QStyle), the grid (rgWaku item 0) and the line-width bar
    // (sbLineWidth).
    ProblemStyle SheetStyle() const override;
    bool GridOn() const override;
    int LineWidth() const override;

  private:
    const TForm1& form_;
};

}  // namespace sumivex
