// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "src/ui/decoration.h"

class QPaintEvent;

namespace sumivex {

// A rectangle with a one-pixel outline in the pen colour, filled with the brush colour; used
// as a line when it is two pixels thin.
class Shape : public Decoration {
    Q_OBJECT

  public:
    // Makes a rectangle in `parent` with outline `pen` and fill `brush`.
    Shape(QWidget* parent, QColor pen, QColor brush);

    // The outline colour.
    QColor PenColor() const { return pen_; }
    // The fill colour.
    QColor BrushColor() const { return brush_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor pen_;
    QColor brush_;
};

}  // namespace sumivex
