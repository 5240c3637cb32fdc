// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/control_fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "src/rendering/font_faces.h"
#include "src/text/utf8.h"

namespace sumivex {
namespace {

// An installed family that writes no Japanese, or an empty name where every one does.
QString FamilyWithoutJapanese() {
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return family;
    return QString();
}

TEST(FormFamily, IsTheDesktopsOnlyWhereItWritesJapanese) {
    const QString gothic = ResolvedFamily(U(kGothicFace));
    const QString mincho = ResolvedFamily(U(kMinchoFace));
    const QString latin = FamilyWithoutJapanese();
    struct Case {
        QString desktop;
        QString expected;
    };
    std::vector<Case> cases = {
        {mincho, mincho},
        {gothic, gothic},
        {mincho.toUpper(), mincho.toUpper()},    // families are named without regard to case
        {QStringLiteral("Sans Serif"), gothic},  // a generic name is no installed family
        {QStringLiteral("No Such Family"), gothic},
        {QString(), gothic},
    };
    if (!latin.isEmpty()) cases.push_back({latin, gothic});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop.toStdString());
        EXPECT_EQ(FormFamily(c.desktop), c.expected);
    }
}

TEST(FormFont, ShowsTheFormsCaptionsWithoutFallbacks) {
    const QFont font = FormFont();
    EXPECT_EQ(font.family(), FormFamily(QApplication::font().family()));
    EXPECT_EQ(font.pixelSize(), 13);
    const QFontMetrics metrics(font);
    for (const QChar c : U("左余白枠線の太さ0123456789"))
        EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
}

}  // namespace
}  // namespace sumivex
