#include "src/ui/control_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QString>

#include "src/rendering/font_faces.h"

namespace sumivex {

QFont MinchoFont(int pixelHeight) {
    // Asked for by the family Qt will use: a name Qt does not find, even one with a
    // substitution, makes it ask fontconfig for fallback families twice for every size, a cost
    // that once made up an eighth of the start-up.
    // The fonts of the system do not change while the program runs: looked up once.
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
