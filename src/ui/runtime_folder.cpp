// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/runtime_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cstdlib>

namespace sumivex {

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    // mkdtemp makes the folder for this user alone (0700), as a runtime folder must be.
    QByteArray pattern =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/sumivex-runtime-XXXXXX"));
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = QFile::decodeName(pattern);
    qputenv("XDG_RUNTIME_DIR", pattern);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (path_.isEmpty()) return;
    qunsetenv("XDG_RUNTIME_DIR");
    QDir(path_).removeRecursively();
}

}  // namespace sumivex
