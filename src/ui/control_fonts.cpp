// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/control_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QString>

#include "src/rendering/font_faces.h"

namespace sumivex {

QFont MinchoFont(int pixelHeight) {
    // Asked for by the family Qt will use, looked up once: for a name it does not find, even
    // one with a substitution, Qt asks fontconfig for fallback families twice at every size,
    // which would cost an eighth of the start-up.
    static const QString family = ResolvedFamily(QString::fromUtf8(kMinchoFace));
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}

QFont FormFont() {
    QFont font = QApplication::font();
    // The desktop's font is often named by a kind ("Sans Serif") that fontconfig turns into a
    // family; asked for by that family, Qt finds it at once instead of through fallbacks.
    static const QString family = QFontInfo(font).family();
    font.setFamily(family);
    font.setPixelSize(13);
    return font;
}

}  // namespace sumivex
