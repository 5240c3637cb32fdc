// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/ui/decoration.h"

class QPaintEvent;

namespace sumivex {

// The form of a bevel: a box with a one-pixel edge, or an etched frame line.
enum class BevelShape { Box, Frame };

// Whether a bevel's edge looks pressed in or standing out.
enum class BevelStyle { Lowered, Raised };

// A decoration that frames other controls.
class Bevel : public Decoration {
    Q_OBJECT

  public:
    // Makes a bevel of `shape` and `style` in `parent`.
    Bevel(QWidget* parent, BevelShape shape, BevelStyle style);

    // The shape given at construction.
    BevelShape Shape() const { return shape_; }
    // The style given at construction.
    BevelStyle Style() const { return style_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    BevelShape shape_;
    BevelStyle style_;
};

}  // namespace sumivex
