// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "src/rendering/sheet_layout.h"

namespace sumivex {

namespace {

// Each stand-in under the names fontconfig gives its family: the English one, and the Japanese
// one it gives instead under a Japanese locale.
QStringList StandIns(const QString& name) {
    if (name == QString::fromUtf8(kMinchoFace)) {
        return {QStringLiteral("IPAMincho"), QString::fromUtf8("IPA明朝")};
    }
    if (name == QString::fromUtf8(kGothicFace)) {
        return {QStringLiteral("IPAGothic"), QString::fromUtf8("IPAゴシック")};
    }
    return {};
}

}  // namespace

QString ResolvedFamily(const QString& name) {
    // Looked up among the installed families by name: QFontDatabase::hasFamily first has
    // fontconfig apply its whole configuration to the name, which costs more than the look-up.
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive)) return name;
    for (const QString& standIn : StandIns(name)) {
        if (families.contains(standIn, Qt::CaseInsensitive)) return standIn;
    }
    return name;
}

QString MissingSheetCharacters() {
    InstallFaceSubstitutions();
    const struct {
        const char* face;
        QString texts;
    } drawn[] = {
        {kGothicFace, QString::fromUtf8(kAddTitle) + QString::fromUtf8(kSubtractTitle)},
        {kMinchoFace, QString::fromUtf8(kSheetNumberLabel) + QString::fromUtf8(kAnswerField) +
                          QString::fromUtf8(kInstruction) + QStringLiteral("0123456789+-=")},
    };
    QString missing;
    for (const auto& [face, texts] : drawn) {
        const QFontMetricsF metrics{QFont(QString::fromUtf8(face))};
        for (const QChar c : texts) {
            // A space has no glyph to miss.
            if (c.isSpace() || missing.contains(c) || metrics.inFont(c)) continue;
            missing += c;
        }
    }
    return missing;
}

void InstallFaceSubstitutions() {
    for (const char* face : {kMinchoFace, kGothicFace}) {
        const QString name = QString::fromUtf8(face);
        const QString family = ResolvedFamily(name);
        if (family != name) QFont::insertSubstitution(name, family);
    }
}

}  // namespace sumivex
