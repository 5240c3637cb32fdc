// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/print_dialog_module.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "src/generation/shown_text.h"
#include "src/print_dialog/print_setup.h"

namespace sumivex {

namespace {

// Plain strings, so that the package's check finds the installed name in the program.
constexpr char kBuildTree[] = SUMIVEX_BUILD_TREE;
constexpr char kBuiltFile[] = SUMIVEX_PRINT_DIALOG_BUILT;  // unused without a build tree
constexpr char kInstalledFile[] = SUMIVEX_PRINT_DIALOG_INSTALLED;

// The file a test has put in place of the program's own; empty for none.
QString& StandInFile() {
    static QString file;
    return file;
}

// Whether this program's own file lies in the build tree it was built in. The program itself
// is asked (/proc/self/exe), never its arguments or environment, so that only a program run
// from the build tree loads the module built there, and never one installed from another build.
bool RunFromBuildTree() {
    if (kBuildTree[0] == '\0') return false;
    const QString tree = QFileInfo(QFile::decodeName(kBuildTree)).canonicalFilePath();
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return !tree.isEmpty() && self.startsWith(tree + QLatin1Char('/'));
}

// The loader's reason for its last failure, without the file name it begins with.
QString LoaderReason(const QString& file) {
    const char* said = dlerror();
    QString reason = said != nullptr ? QString::fromLocal8Bit(said) : QString();
    const QString named = file + QStringLiteral(": ");
    if (reason.startsWith(named)) reason.remove(0, named.size());
    return reason;
}

std::string ModuleMessage(const QString& file, const QString& reason) {
    std::string message = "印刷の設定を開けません: 印刷ダイアログのモジュール「" +
                          ShownText(QDir::toNativeSeparators(file).toStdString()) +
                          "」を読み込めません";
    if (!reason.isEmpty()) message += " (" + ShownText(reason.toStdString()) + ")";
    return message;
}

}  // namespace

PrintDialogModuleError::PrintDialogModuleError(const QString& file, const QString& reason)
    : std::runtime_error(ModuleMessage(file, reason)) {}

QString PrintDialogModuleFile() {
    if (!StandInFile().isEmpty()) return StandInFile();
    return QFile::decodeName(RunFromBuildTree() ? kBuiltFile : kInstalledFile);
}

std::unique_ptr<PrintSetup> LoadPrintSetup() {
    const QString file = PrintDialogModuleFile();
    // Loaded once: a later call finds the module loaded and gets the same handle. It is never
    // closed, since Qt keeps types and plug-ins of Print Support registered to the end.
    void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw PrintDialogModuleError(file, LoaderReason(file));
    auto* make = reinterpret_cast<MakePrintSetup*>(dlsym(module, kMakePrintSetupName));
    if (make == nullptr) throw PrintDialogModuleError(file, LoaderReason(file));
    return std::unique_ptr<PrintSetup>(make());
}

ScopedPrintDialogModuleFile::ScopedPrintDialogModuleFile(const QString& file)
    : previous_(StandInFile()) {
    StandInFile() = file;
}

ScopedPrintDialogModuleFile::~ScopedPrintDialogModuleFile() { StandInFile() = previous_; }

}  // namespace sumivex
