// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/bevel.h"

#include <QPainter>
#include <QPalette>

namespace sumivex {

// Paints a one-pixel box or a two-pixel etched frame in the palette's Dark and Light colours, the
// style deciding which of the two is drawn first.
Bevel::Bevel(QWidget* parent, BevelShape shape, BevelStyle style)
    : Decoration(parent), shape_(shape), style_(style) {}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = style_ == BevelStyle::Lowered ? shadow : light;
    const QColor second = style_ == BevelStyle::Lowered ? light : shadow;
    const int r = width() - 1;
    const int b = height() - 1;
    if (shape_ == BevelShape::Frame) {
        painter.setPen(first);
        painter.drawRect(0, 0, r - 1, b - 1);
        painter.setPen(second);
        // One pixel further in: at width 10 the first rectangle covers columns 0 to 8 and this one
        // 1 to 9, drawn over it where they cross.
        painter.drawRect(1, 1, r - 1, b - 1);
        return;
    }
    painter.setPen(first);
    painter.drawLine(0, 0, r, 0);
    painter.drawLine(0, 0, 0, b);
    painter.setPen(second);
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
}

}  // namespace sumivex
