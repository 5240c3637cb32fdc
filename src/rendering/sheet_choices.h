// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/generation/problem_style.h"

namespace sumivex {

// The window's choices that the sheet drawing reads at the moment it draws, as typed values;
// the main window implements it over its controls, tests over plain values. The operation is
// not among them: a sheet is drawn with the one it was generated with
// (SheetState::GeneratedOperation).
class SheetChoices {
  public:
    virtual ~SheetChoices() = default;
    // The problem form: column or expression.
    virtual ProblemStyle SheetStyle() const = 0;
    // Whether the answer grid is drawn.
    virtual bool GridOn() const = 0;
    // The grid's pen width in device pixels.
    virtual int LineWidth() const = 0;
};

// Drawing choices read once, as plain values: what a print draws with from start to end,
// whatever the choices it was read from become meanwhile.
class FixedChoices final : public SheetChoices {
  public:
    explicit FixedChoices(const SheetChoices& from)
        : FixedChoices(from.SheetStyle(), from.GridOn(), from.LineWidth()) {}
    FixedChoices(ProblemStyle style, bool grid, int lineWidth)
        : style_(style), grid_(grid), lineWidth_(lineWidth) {}

    ProblemStyle SheetStyle() const override { return style_; }
    bool GridOn() const override { return grid_; }
    int LineWidth() const override { return lineWidth_; }

  private:
    ProblemStyle style_;
    bool grid_;
    int lineWidth_;
};

}  // namespace sumivex
