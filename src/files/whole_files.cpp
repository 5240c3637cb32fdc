// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/files/whole_files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <string>

#include "src/text/utf8.h"

namespace sumivex {

namespace {

// The file mode bits a new file gets: 0666 less the process's umask, read without changing it.
mode_t NewFileMode() {
    // Stands when /proc cannot be read or has no such line. The umask() call could tell the mask
    // only by setting it, which would touch files that other threads create meanwhile.
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    // A mask of 022 gives 0644, and 077 gives 0600.
    return 0666 & ~mask;
}

// Where the file named `name` really goes (a link's target), or empty with `fault` set.
QByteArray Resolve(const QString& name, QString* fault) {
    if (name.isEmpty()) {
        *fault = U("名前がありません");
        return {};
    }
    if (name.endsWith(QLatin1Char('/'))) {
        *fault = U("名前が「/」で終わり、フォルダーを指しています");
        return {};
    }
    const QByteArray path = QFile::encodeName(name);
    // lstat looks at the name itself, so a link whose target is gone still counts as present and
    // is not taken for a new name.
    struct stat link {};
    if (lstat(path.constData(), &link) != 0) {
        if (errno != ENOENT) {
            *fault = WriteFailureReason(errno);
            return {};
        }
        // A new name: its folder must be there.
        const QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath());
        struct stat dir {};
        if (stat(folder.constData(), &dir) != 0) {
            *fault = WriteFailureReason(errno);
            return {};
        }
        if (!S_ISDIR(dir.st_mode)) {
            *fault = WriteFailureReason(ENOTDIR);
            return {};
        }
        return path;
    }
    struct stat target = link;
    // Follows the link, so ENOENT here means a dangling one. It is refused; no file is made at its
    // target.
    if (S_ISLNK(link.st_mode) && stat(path.constData(), &target) != 0) {
        *fault = errno == ENOENT ? U("リンクの先がありません") : WriteFailureReason(errno);
        return {};
    }
    if (S_ISDIR(target.st_mode)) {
        *fault = WriteFailureReason(EISDIR);
        return {};
    }
    // A rename onto a device or a pipe would put a plain file in its place.
    if (!S_ISREG(target.st_mode)) {
        *fault = U("通常のファイルではありません (デバイスなど)");
        return {};
    }
    if (!S_ISLNK(link.st_mode)) return path;
    // The link stays; the file it leads to is replaced.
    char real[PATH_MAX];
    // rename() acts on the name it is given and would replace the link itself. The real path also
    // puts the temporary file in the target's folder.
    if (realpath(path.constData(), real) == nullptr) {
        *fault = WriteFailureReason(errno);
        return {};
    }
    return QByteArray(real);
}

// Writes all of `bytes` to `fd` and puts them on the disk; the error number of the first
// failure, or 0.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write() may take only part of the bytes, so the loop moves on by what was taken. A
        // signal before the first byte is no failure.
        const ssize_t n = write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Nothing written without an error would repeat forever, so it is told as a full disk.
        if (n == 0) return ENOSPC;
        data += n;
        left -= n;
    }
    // Must come before the rename: after a power cut the name could otherwise stand for an empty
    // or partial file.
    while (fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Puts the renames of `path`'s folder on the disk; a file system that cannot is let be.
void SyncFolder(const QByteArray& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The files are already in place when this runs, so a failure is not reported.
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

}  // namespace

FileWriteError::FileWriteError(const QString& file, const QString& reason)
    : std::runtime_error(
          (U("ファイル「") + ShownText(file) + U("」を書き込めません (") + reason + U(")"))
              .toStdString()),
      file_(file),
      reason_(reason) {}

QString WriteFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return U("ディスクの空きがありません");
        case EFBIG:
            return U("ファイルの大きさの上限を超えます");
        case EACCES:
        case EPERM:
            return U("書き込みの許可がありません");
        case EROFS:
            return U("読み取り専用のディスクです");
        case EISDIR:
            return U("フォルダーです");
        // Resolve accepts a target that does not exist yet, so this error is put down to its
        // folder.
        case ENOENT:
            return U("フォルダーがありません");
        case ENOTDIR:
            return U("途中の名前がフォルダーではありません");
        case ENAMETOOLONG:
            return U("名前が長すぎます");
        case ELOOP:
            return U("リンクが多すぎます");
        case EIO:
            return U("ディスクの読み書きに失敗しました");
        default:
            return U("書き込みに失敗しました (エラー番号 %1)").arg(error);
    }
}

QString TargetFault(const QString& name) {
    QString fault;
    (void)Resolve(name, &fault);
    return fault;
}

StagedFiles::StagedFiles(const std::vector<FileContents>& files) {
    // Every target is judged before the first byte is written.
    for (const FileContents& file : files) {
        QString fault;
        const QByteArray path = Resolve(file.Name, &fault);
        if (path.isEmpty()) throw FileWriteError(file.Name, fault);
        // Keeps the order of `files`, as the loop below pairs the two by index. The empty
        // temporary name marks that there is nothing to remove yet.
        staged_.push_back({file.Name, path, QByteArray()});
    }
    const mode_t newMode = NewFileMode();
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            Staged& staged = staged_[i];
            const QFileInfo info(QFile::decodeName(staged.path));
            // Made beside the target, since rename() cannot cross file systems. "/p/x.pdf" gives
            // "/p/.x.pdf." and six characters that mkostemp fills in.
            QByteArray temporary =
                QFile::encodeName(info.absolutePath() + U("/.") + info.fileName()) +
                QByteArrayLiteral(".XXXXXX");
            const int fd = mkostemp(temporary.data(), O_CLOEXEC);
            if (fd < 0) throw FileWriteError(staged.name, WriteFailureReason(errno));
            // Noted only once the file exists, and before anything is written, so that a later
            // failure removes it.
            staged.temporary = temporary;
            struct stat old {};
            // mkostemp creates the file with mode 0600. The replacement takes over the permission
            // bits of the old file, and a new name gets the usual ones.
            const mode_t mode =
                stat(staged.path.constData(), &old) == 0 ? (old.st_mode & 07777) : newMode;
            int error = fchmod(fd, mode) == 0 ? 0 : errno;
            if (error == 0) error = WriteAll(fd, files[i].Bytes);
            // Closes even after a failure, but the first error is the one told. After EINTR the
            // descriptor is not closed again.
            if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
            if (error != 0) throw FileWriteError(staged.name, WriteFailureReason(error));
        }
    } catch (...) {
        // No destructor runs for an object whose constructor throws.
        RemoveTemporaries();
        throw;
    }
}

void StagedFiles::RemoveTemporaries() {
    for (Staged& staged : staged_) {
        if (!staged.temporary.isEmpty()) unlink(staged.temporary.constData());
        // Cleared so that a second call, from the destructor, does nothing.
        staged.temporary.clear();
    }
}

StagedFiles::~StagedFiles() { RemoveTemporaries(); }

void StagedFiles::Commit() {
    // Each file replaced keeps a second name until all are in place, to come back under its
    // own should a later one fail.
    std::vector<QByteArray> kept(staged_.size());
    std::vector<bool> existed(staged_.size());
    const auto dropKept = [&] {
        for (const QByteArray& old : kept)
            if (!old.isEmpty()) unlink(old.constData());
    };
    for (size_t i = 0; i < staged_.size(); ++i) {
        Staged& staged = staged_[i];
        existed[i] = access(staged.path.constData(), F_OK) == 0;
        // A single file needs no second name: its rename either happens whole or leaves the old
        // file as it was.
        if (staged_.size() > 1 && existed[i]) {
            const QByteArray old = staged.temporary + QByteArrayLiteral(".old");
            // A hard link, so the old contents stay reachable after the rename takes their name.
            if (link(staged.path.constData(), old.constData()) == 0) kept[i] = old;
        }
        if (rename(staged.temporary.constData(), staged.path.constData()) != 0) {
            // Taken before the undoing below changes errno.
            const int error = errno;
            // Undoes only the files already placed. If the third of three fails, an old first file
            // comes back from its second name, a second file that was new is removed, and the
            // third was not touched.
            for (size_t j = 0; j < i; ++j) {
                if (!kept[j].isEmpty()) {
                    if (rename(kept[j].constData(), staged_[j].path.constData()) == 0)
                        kept[j].clear();
                } else if (!existed[j]) {
                    unlink(staged_[j].path.constData());
                }
            }
            dropKept();
            throw FileWriteError(staged.name, WriteFailureReason(error));
        }
        // The temporary name is gone now, and the destructor must not unlink it. If Commit throws,
        // those still set are removed there.
        staged.temporary.clear();
    }
    dropKept();
    for (const Staged& staged : staged_) SyncFolder(staged.path);
}

void WriteWholeFiles(const std::vector<FileContents>& files) {
    // Faults in names, space or permissions mostly surface here, before a target has changed;
    // Commit then only renames. Leaving early by an exception removes the temporary files.
    StagedFiles staged(files);
    staged.Commit();
}

}  // namespace sumivex
