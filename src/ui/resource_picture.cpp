// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/resource_picture.h"

#include <QByteArray>
#include <QDirIterator>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace sumivex {

namespace {

// The pictures read so far, by path. Global because the pictures are the program's own and
// never change while it runs; used from the main thread only.
QHash<QString, QImage>& KeptPictures() {
    static QHash<QString, QImage> pictures;
    return pictures;
}

}  // namespace

QImage ResourcePicture(const QString& path) {
    QHash<QString, QImage>& pictures = KeptPictures();
    const auto kept = pictures.constFind(path);
    if (kept != pictures.constEnd()) return *kept;
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    pictures.insert(path, picture);
    return picture;
}

void ReadProgramPictures() {
    // Chosen by their ending: a name filter would start a regular expression.
    QDirIterator files(QStringLiteral(":/sumivex"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String(".png"))) ResourcePicture(path);
    }
}

}  // namespace sumivex
