// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/control_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

QString FormFamily(const QString& desktopFamily) {
    // The form's captions are Japanese: in a face without it every caption would go through
    // fontconfig's fallbacks, at every size. The installed families and what they write are
    // known once the font database is read, with no face opened; a generic name ("Sans Serif")
    // is no installed family, and resolving it would open a face.
    if (QFontDatabase::families().contains(desktopFamily, Qt::CaseInsensitive) &&
        QFontDatabase::writingSystems(desktopFamily).contains(QFontDatabase::Japanese))
        return desktopFamily;
    return ResolvedFamily(QString::fromUtf8(kGothicFace));
}

QFont FormFont() {
    static const QString family = FormFamily(QApplication::font().family());
    QFont font = QApplication::font();
    font.setFamily(family);
    font.setPixelSize(13);
    return font;
}

}  // namespace sumivex
