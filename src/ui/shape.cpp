// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/shape.h"

#include <QPainter>

namespace sumivex {

// Paints the pen colour over the whole rectangle, then the brush colour one pixel in, which leaves
// the outline.
Shape::Shape(QWidget* parent, QColor pen, QColor brush)
    : Decoration(parent), pen_(pen), brush_(brush) {}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), pen_);
    // A side of two pixels has no inside, so the pen colour stays.
    if (width() > 2 && height() > 2) painter.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
}

}  // namespace sumivex
