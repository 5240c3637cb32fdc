// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/rendering/sheet_choices.h"

namespace sumivex::testing {

// The window's drawing choices as plain values, defaulting to the window's start-up choices:
// addition, column form, grid on, line width 1.
struct FakeChoices : SheetChoices {
    int Operation = 0;
    int Style = 0;
    int Frame = 0;
    int Width = 1;

    int OperationIndex() const override { return Operation; }
    int StyleIndex() const override { return Style; }
    int FrameIndex() const override { return Frame; }
    int LineWidth() const override { return Width; }
};

}  // namespace sumivex::testing
