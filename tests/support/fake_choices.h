// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/rendering/sheet_choices.h"

namespace sumivex::testing {

// The window's drawing choices as plain values, defaulting to the window's start-up choices:
// column form, grid on, line width 1.
struct FakeChoices : SheetChoices {
    ProblemStyle Style = ProblemStyle::Column;
    bool Grid = true;
    int Width = 1;

    ProblemStyle SheetStyle() const override { return Style; }
    bool GridOn() const override { return Grid; }
    int LineWidth() const override { return Width; }
};

}  // namespace sumivex::testing
