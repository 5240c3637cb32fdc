// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace sumivex {

namespace {

QString StandIn(const QString& name) {
    if (name == QString::fromUtf8(kMinchoFace)) return QStringLiteral("IPAMincho");
    if (name == QString::fromUtf8(kGothicFace)) return QStringLiteral("IPAGothic");
    return {};
}

}  // namespace

QString ResolvedFamily(const QString& name) {
    if (QFontDatabase::hasFamily(name)) return name;
    const QString standIn = StandIn(name);
    if (!standIn.isEmpty() && QFontDatabase::hasFamily(standIn)) return standIn;
    return name;
}

void InstallFaceSubstitutions() {
    for (const char* face : {kMinchoFace, kGothicFace}) {
        const QString name = QString::fromUtf8(face);
        const QString family = ResolvedFamily(name);
        if (family != name) QFont::insertSubstitution(name, family);
    }
}

}  // namespace sumivex
