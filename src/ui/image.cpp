// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/image.h"

#include <QPainter>

#include "src/ui/resource_picture.h"

namespace sumivex {

// Turns the picture into a pixmap once, then scales it to the widget's whole current rectangle at
// each paint, so its proportions follow the widget's size.
Image::Image(QWidget* parent, const QString& picture)
    : Decoration(parent), picture_(QPixmap::fromImage(ResourcePicture(picture))) {}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

}  // namespace sumivex
