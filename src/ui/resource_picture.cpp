// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/resource_picture.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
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

namespace {

// Appends `value` as QPixmap::load writes a number into the key of a file in the pixmap cache:
// each byte in memory order, its low hexadecimal digit first.
template <typename T>
void AppendKeyNumber(QString& key, T value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) {
        key += QLatin1Char(kDigits[bytes[i] & 0xf]);
        key += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
}

}  // namespace

void ReadStylePictures() {
    // The frame of a group box (the window's radio groups). QPixmap::load, which the style
    // calls, looks in the pixmap cache under a key made of the file's path, time and size
    // before it reads the file with a search for its format; read here without one, the
    // picture is put there under that key. A picture that is not there (another version of
    // Qt) is read by the style as before.
    for (const char* path : {":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"}) {
        const QImage picture = ResourcePicture(QString::fromLatin1(path));
        if (picture.isNull()) continue;
        const QFileInfo file(QString::fromLatin1(path));
        QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath();
        AppendKeyNumber(key, static_cast<uint>(file.lastModified().toSecsSinceEpoch()));
        AppendKeyNumber(key, static_cast<quint64>(file.size()));
        AppendKeyNumber(key, 0u);  // a pixmap, not a bitmap
        QPixmapCache::insert(key, QPixmap::fromImage(picture));
    }
}

}  // namespace sumivex
