// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

namespace sumivex {

class PrintSetup;

// Raised when the print dialog module cannot be loaded: the message says that the printer
// setup cannot be opened, naming the module's file and the loader's reason (UTF-8).
class PrintDialogModuleError : public std::runtime_error {
  public:
    PrintDialogModuleError(const QString& file, const QString& reason);
};

// The file of the print dialog module, an absolute name fixed when the program was built: the
// module built beside the program for a program that runs from its build tree, else the one
// installed with the program. Nothing of the environment or the current folder changes it.
QString PrintDialogModuleFile();

// A new printer setup from the print dialog module, which is loaded, with Qt Print Support, by
// the first call of the process. The module stays loaded to the end of the process, since the
// setups and Qt's print support live on. Throws PrintDialogModuleError when the file cannot be
// loaded or is no such module.
std::unique_ptr<PrintSetup> LoadPrintSetup();

// Makes PrintDialogModuleFile `file` while it lives, as tests of a missing or broken module do;
// scopes nest, and each gives back the file before it when it ends.
class ScopedPrintDialogModuleFile {
  public:
    explicit ScopedPrintDialogModuleFile(const QString& file);
    ~ScopedPrintDialogModuleFile();
    ScopedPrintDialogModuleFile(const ScopedPrintDialogModuleFile&) = delete;
    ScopedPrintDialogModuleFile& operator=(const ScopedPrintDialogModuleFile&) = delete;

  private:
    QString previous_;
};

}  // namespace sumivex
