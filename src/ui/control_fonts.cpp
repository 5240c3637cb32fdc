// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/control_fonts.h"

#include <QApplication>
#include <QFont>
#include <QString>

#include "src/rendering/font_faces.h"

namespace sumivex {

QFont MinchoFont(int pixelHeight) {
    QFont font(QString::fromUtf8(kMinchoFace));
    font.setPixelSize(pixelHeight);
    return font;
}

QFont FormFont() {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    return font;
}

}  // namespace sumivex
