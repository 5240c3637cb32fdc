// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/font_faces.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace sumivex {
namespace {

// The face Qt really draws with when asked for `name` at a size the glyph checks can tell apart.
QFont SheetFont(const char* name) {
    QFont font(QString::fromUtf8(name));
    font.setPixelSize(64);
    return font;
}

// `text` drawn in `font` in black on white.
QImage Drawn(const QFont& font, const QString& text) {
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 80), text);
    painter.end();
    return image;
}

// Fontconfig names a family differently by locale (IPA明朝 under a Japanese one, IPAMincho
// under others), so these tests look at what the names give, not at how the face is named.
// Asked by their names, the faces the sheet uses exist on this machine (themselves or their
// stand-ins), show Japanese, and give the grid's characters one advance width.
TEST(FontFacesTest, SheetFacesShowJapaneseAndEqualAdvances) {
    InstallFaceSubstitutions();
    for (const char* name : {kMinchoFace, kGothicFace}) {
        SCOPED_TRACE(name);
        const QFont font = SheetFont(name);
        EXPECT_TRUE(QFontDatabase::hasFamily(QFontInfo(font).family()))
            << QFontInfo(font).family().toStdString();
        const QFontMetricsF metrics(font);
        for (const QChar c : QStringLiteral("たし算ひき算問題計算しましょう（）\u3000")) {
            EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
        }
        const double advance = metrics.horizontalAdvance(QLatin1Char('0'));
        EXPECT_GT(advance, 0.0);
        for (const QChar c : QStringLiteral("0123456789 +-=")) {
            SCOPED_TRACE(QString(c).toStdString());
            EXPECT_TRUE(metrics.inFont(c) || c == QLatin1Char(' '));
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(c), advance);
        }
    }
}

// The two names give two different faces, each the one its resolved family names: the same
// drawing as the family asked for directly, and another than the other name's.
TEST(FontFacesTest, SubstitutionsMakeTheNamesUsable) {
    InstallFaceSubstitutions();
    InstallFaceSubstitutions();  // twice is harmless
    const QString text = QStringLiteral("明朝体の計算 0123");
    for (const char* name : {kMinchoFace, kGothicFace}) {
        SCOPED_TRACE(name);
        QFont resolved(ResolvedFamily(QString::fromUtf8(name)));
        resolved.setPixelSize(64);
        EXPECT_EQ(QFontInfo(SheetFont(name)).family(), QFontInfo(resolved).family());
        EXPECT_EQ(Drawn(SheetFont(name), text), Drawn(resolved, text));
    }
    EXPECT_NE(Drawn(SheetFont(kMinchoFace), text), Drawn(SheetFont(kGothicFace), text));
}

// With the sheet's fonts installed, every character the sheet draws can be drawn. (Without any
// font, the command line's tests show the sheet refused.)
TEST(FontFacesTest, EveryCharacterOfTheSheetCanBeDrawn) {
    EXPECT_EQ(MissingSheetCharacters().toStdString(), "");
}

// A name that cannot be resolved comes back unchanged, neither emptied nor replaced by a default
// face.
TEST(FontFacesTest, UnknownNamesStayAsTheyAre) {
    EXPECT_EQ(ResolvedFamily(QStringLiteral("No Such Face 123")),
              QStringLiteral("No Such Face 123"));
}

}  // namespace
}  // namespace sumivex
