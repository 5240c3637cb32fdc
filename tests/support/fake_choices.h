// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/rendering/sheet_choices.h"

namespace sumivex::testing {

// The window's drawing choices as plain values, defaulting to the window's start-up choices:
// column form, grid on, line width 1.
struct FakeChoices : SheetChoices {
    int Style = 0;
    int Frame = 0;
    int Width = 1;

    int StyleIndex() const override { return Style; }
    int FrameIndex() const override { return Frame; }
    int LineWidth() const override { return Width; }
};

}  // namespace sumivex::testing
