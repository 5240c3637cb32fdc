// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/generation/choices.h"

namespace sumivex {

// The window's choices that the sheet drawing reads at the moment it draws; the main window
// implements it over its controls, tests over plain values. The operation is not among them:
// a sheet is drawn with the one it was generated with (SheetState::GeneratedOperation).
class SheetChoices {
  public:
    virtual ~SheetChoices() = default;
    // Item index of the problem-form choice (QStyle): 0 column form, 1 expression form.
    virtual int StyleIndex() const = 0;
    // Item index of the frame choice (rgWaku): 0 draws the answer grid, any other does not.
    virtual int FrameIndex() const = 0;
    // Position of the line-width bar (sbLineWidth): the grid's pen width in device pixels.
    virtual int LineWidth() const = 0;
};

// The problem form that `choices` select: index 1 is Expression, every other index the
// default Column form.
inline ProblemStyle ChosenStyle(const SheetChoices& choices) {
    return choices.StyleIndex() == 1 ? ProblemStyle::Expression : ProblemStyle::Column;
}

// Whether `choices` ask for the answer grid (frame index 0).
inline bool GridChosen(const SheetChoices& choices) { return choices.FrameIndex() == 0; }

}  // namespace sumivex
