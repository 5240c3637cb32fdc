// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/resource_picture.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace sumivex {

QImage ResourcePicture(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace sumivex
