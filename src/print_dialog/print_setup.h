// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/printing/print_target.h"

class QPageSize;
class QPrinter;
class QString;
class QWidget;

namespace sumivex {

// The system's modal print dialog as the printer setup shows it, over a Qt printer of its own,
// opened on the printer's target and confirmed with "OK" since it prints nothing. It lives in
// the print dialog module, the one part of the program that links Qt Print Support, which the
// window loads at its first setup (src/ui/print_dialog_module.h) rather than at every start.
class PrintSetup {
  public:
    virtual ~PrintSetup() = default;

    // The Qt printer the dialog shows and changes, made at the first call (which asks the
    // print service for its printers) on the queue's own paper. Never used for a job: Chosen
    // reads the choices from it.
    virtual QPrinter& Device() = 0;
    // Puts Device() on `paper`, chosen in the dialog (nothing when it is invalid or the paper
    // already), also where Qt's own check of the margins kept the paper it had.
    virtual void TakePaper(const QPageSize& paper) = 0;
    // The target Device() is set to: a queue with its paper, copies and collation, or a PDF
    // file under the name it holds.
    virtual PrintTarget Chosen() = 0;
    // Names `file` as Device()'s PDF file: the name the jobs are written under, which the
    // printer may have given an ending.
    virtual void NameFile(const QString& file) = 0;
    // Shows the dialog over `parent`, opened on `current` (the printer's target), and returns
    // once it is closed: true for OK, with the paper chosen in the printer's properties taken
    // into Device(); false for Cancel.
    virtual bool Execute(const PrintTarget& current, QWidget* parent) = 0;
};

// The name of the module's one entry, a MakePrintSetup, looked up when the module is loaded.
inline constexpr char kMakePrintSetupName[] = "sumivex_make_print_setup";

// The module's entry: a new setup, owned by the caller.
using MakePrintSetup = PrintSetup*();

}  // namespace sumivex
