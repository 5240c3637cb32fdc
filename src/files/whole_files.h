// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace sumivex {

// One file the program writes: its name and its whole contents.
struct FileContents {
    QString Name;
    QByteArray Bytes;
};

// Raised when a file cannot be written: the file as it was named and the reason, in Japanese.
class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(const QString& file, const QString& reason);
    const QString& file() const { return file_; }
    const QString& reason() const { return reason_; }

  private:
    QString file_;
    QString reason_;
};

// The reason a message gives for the system's error number `error` (ENOSPC, EACCES …).
QString WriteFailureReason(int error);

// Why `name` cannot take a file the program writes, or empty when it can: it must be a
// regular file (or a link to one) or a new name in an existing folder, never a folder, a name
// ending in "/", a device or another special file, nor a link to one of them.
QString TargetFault(const QString& name);

// Files written to temporaries beside their targets, every write, the flush and the fsync
// checked, waiting to be put in place together. Whatever was not put in place is removed when
// it goes.
class StagedFiles {
  public:
    // Writes each of `files` to a temporary in its target's folder. Throws FileWriteError,
    // naming the file, when a target is refused by TargetFault or a write fails; nothing new
    // is left then.
    explicit StagedFiles(const std::vector<FileContents>& files);
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Renames every temporary over its target, all or none: when one cannot be put in place,
    // those already renamed give way to the files they replaced and FileWriteError is thrown.
    // Once only.
    void Commit();

  private:
    struct Staged {
        QString name;     // the target as it was named
        QByteArray path;  // the file really replaced (a link's target), encoded for the system
        QByteArray temporary;
    };
    // Removes the temporaries not yet put in place.
    void RemoveTemporaries();

    std::vector<Staged> staged_;
};

// Writes `files` whole and puts them in place together (StagedFiles, then Commit). Throws
// FileWriteError with the earlier files of those names as they were.
void WriteWholeFiles(const std::vector<FileContents>& files);

}  // namespace sumivex
