// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/window_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>

namespace sumivex {

QIcon ProgramIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/sumivex/icons"));
    // Each picture is given with its size, so that none is read before it is shown.
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const int size = QFileInfo(name).completeBaseName().toInt();
        icon.addFile(folder.filePath(name), QSize(size, size));
    }
    return icon;
}

}  // namespace sumivex
