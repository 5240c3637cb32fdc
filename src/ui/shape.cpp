// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/shape.h"

#include <QPainter>

#include "src/ui/accessibility.h"

namespace sumivex {

Shape::Shape(QWidget* parent, QColor pen, QColor brush)
    : QWidget(parent), pen_(pen), brush_(brush) {
    MarkDecorative(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), pen_);
    if (width() > 2 && height() > 2) painter.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
}

}  // namespace sumivex
