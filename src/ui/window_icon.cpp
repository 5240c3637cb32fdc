// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/window_icon.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "src/ui/resource_picture.h"

namespace sumivex {

QIcon ProgramIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/sumivex/icons"));
    // Read here, all of them: the window hands every size to the window manager when it is
    // shown, and a file given to the icon instead would be read with a search for its format.
    // Every file of the folder is a picture; a name filter would start a regular expression.
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addPixmap(QPixmap::fromImage(ResourcePicture(folder.filePath(name))));
    return icon;
}

}  // namespace sumivex
