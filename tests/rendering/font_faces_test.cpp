// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/font_faces.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

namespace sumivex {
namespace {

// The faces the sheet asks for must exist on this machine (themselves or their stand-ins),
// show Japanese, and give the grid's characters one advance width.
TEST(FontFacesTest, SheetFacesShowJapaneseAndEqualAdvances) {
    for (const char* name : {kMinchoFace, kGothicFace}) {
        SCOPED_TRACE(name);
        const QString family = ResolvedFamily(QString::fromUtf8(name));
        ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
        QFont font(family);
        font.setPixelSize(64);
        EXPECT_EQ(QFontInfo(font).family(), family);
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

TEST(FontFacesTest, SubstitutionsMakeTheNamesUsable) {
    InstallFaceSubstitutions();
    InstallFaceSubstitutions();  // twice is harmless
    for (const char* name : {kMinchoFace, kGothicFace}) {
        SCOPED_TRACE(name);
        const QString family = ResolvedFamily(QString::fromUtf8(name));
        QFont font(QString::fromUtf8(name));
        EXPECT_EQ(QFontInfo(font).family(), family);
    }
}

TEST(FontFacesTest, UnknownNamesStayAsTheyAre) {
    EXPECT_EQ(ResolvedFamily(QStringLiteral("No Such Face 123")),
              QStringLiteral("No Such Face 123"));
}

}  // namespace
}  // namespace sumivex
