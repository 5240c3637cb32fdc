// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/plain_pixels.h"

#include <QFont>
#include <QImage>

namespace sumivex {

QFontMetrics PlainPixelMetrics(const QFont& font) {
    // 3780 dots per metre is 96 dots per inch.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return QFontMetrics(font, &device);
}

}  // namespace sumivex
