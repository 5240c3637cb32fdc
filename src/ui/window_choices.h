// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/generation/carry_mode.h"
#include "src/generation/operation.h"
#include "src/generation/problem_style.h"
#include "src/rendering/sheet_choices.h"

namespace sumivex {

class RadioGroup;
class ScrollBar;

// The operation an item index of the "記号" group selects: 0 adds, every other index
// (including -1, no item) subtracts, as the sheet's sign says.
Operation OperationAt(int itemIndex);
// The problem form an item index of "問題形式" selects: 1 is the expression form, every other
// index the column form.
ProblemStyle StyleAt(int itemIndex);
// The carry mode an item index of a carry group selects: 0 Required, 1 None, every other
// index Mixed, the group's default.
CarryMode CarryAt(int itemIndex);

// The window's choices as typed values, read from the controls at the moment of use. The
// generation and the drawing both read them here, so that every item index (even -1, which
// only code can set) maps to one value both agree on.
class WindowChoices : public SheetChoices {
  public:
    // Reads `operation` (記号), `style` (問題形式), `frame` (枠) and `lineWidth` (枠線の太さ).
    WindowChoices(const RadioGroup& operation, const RadioGroup& style, const RadioGroup& frame,
                  const ScrollBar& lineWidth);

    // The operation a new sheet is generated with.
    Operation SheetOperation() const;

    // SheetChoices: the problem form, the grid (frame item 0) and the line-width bar.
    ProblemStyle SheetStyle() const override;
    bool GridOn() const override;
    int LineWidth() const override;

  private:
    const RadioGroup& operation_;
    const RadioGroup& style_;
    const RadioGroup& frame_;
    const ScrollBar& lineWidth_;
};

}  // namespace sumivex
