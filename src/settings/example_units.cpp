// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/settings/example_units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace sumivex {

std::vector<ExampleUnit> ReadExampleUnits(const QString& folder) {
    const QDir dir(folder);
    const QString list = dir.filePath(QString::fromLatin1(kExampleListName));
    std::vector<ExampleUnit> units;
    // QSettings would make a missing list as an empty one; there is nothing to read then.
    if (!QFileInfo(list).isFile()) return units;
    QSettings ini(list, QSettings::IniFormat);
    const int size = ini.beginReadArray(QStringLiteral("units"));
    for (int i = 0; i < size; ++i) {
        ini.setArrayIndex(i);
        bool ok = false;
        ExampleUnit unit;
        unit.year = ini.value(QStringLiteral("year")).toInt(&ok);
        unit.title = ini.value(QStringLiteral("title")).toString().trimmed();
        const QString file = ini.value(QStringLiteral("file")).toString();
        // A file of the folder itself, not a path that leads out of it.
        if (!ok || unit.year < 1 || unit.year > 6 || unit.title.isEmpty() || file.isEmpty() ||
            file.contains(QLatin1Char('/')) || file.startsWith(QLatin1Char('.')))
            continue;
        unit.path = dir.filePath(file);
        if (QFileInfo(unit.path).isFile()) units.push_back(unit);
    }
    ini.endArray();
    return units;
}

QString ExamplesFolder() {
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("sumivex/examples"), QStandardPaths::LocateDirectory);
    if (!installed.isEmpty()) return installed;
    if (QCoreApplication::instance() == nullptr) return {};
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("../share/sumivex/examples"));
    return QFileInfo(beside).isDir() ? QDir::cleanPath(beside) : QString();
}

}  // namespace sumivex
