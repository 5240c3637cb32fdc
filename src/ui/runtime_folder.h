// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sumivex {

// A runtime folder for a run outside a desktop session (a script, a cron job, a terminal over
// ssh), where XDG_RUNTIME_DIR is not set: Qt would then warn on standard error and fall back to
// /tmp/runtime-USER, shared by every such run. While the object lives, XDG_RUNTIME_DIR names a
// fresh folder of this process's own (mode 0700, in TMPDIR); the folder is removed and the
// variable unset again when it goes. Where XDG_RUNTIME_DIR is set, nothing changes.
class PrivateRuntimeFolder {
  public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    // The folder made, empty when XDG_RUNTIME_DIR was set already or no folder could be made.
    const QString& Path() const { return path_; }

  private:
    QString path_;
};

}  // namespace sumivex
