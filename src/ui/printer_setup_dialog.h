// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QPageSize;
class QPrinter;
class QWidget;

namespace sumivex {

class PrintSetup;
class TPrinter;

// The printer setup dialog: the system's modal print dialog, opened on the printer's current
// printer and settings, confirmed with "OK" since it prints nothing. OK makes the chosen
// printer (a queue of the print service, or a PDF file) and its settings the printer's own for
// the following jobs; Cancel changes nothing. The dialog itself comes from the print dialog
// module (PrintSetup), which the first setup of the process loads with Qt Print Support.
class PrinterSetupDialog {
  public:
    // A dialog for `printer`, shown over `parent`. Loads the print dialog module; throws
    // PrintDialogModuleError when it cannot.
    PrinterSetupDialog(TPrinter& printer, QWidget* parent);

    ~PrinterSetupDialog();

    // Shows the dialog and returns once it is closed: true for OK. Throws PrintJobOpenError
    // while the printer is printing.
    bool Execute();

    // The Qt printer the dialog shows and changes, made at the first call (which asks the
    // print service for its printers) on the queue's own paper. Never used for a job:
    // TakeSetup reads the choices from it.
    QPrinter& Device();
    // Puts Device() on `paper`, chosen in the dialog (nothing when it is invalid or the paper
    // already), also where Qt's own check of the margins kept the paper it had.
    void TakePaper(const QPageSize& paper);
    // Makes the printer and settings chosen in Device() (a queue with its paper, copies and
    // collation, or a PDF file) the printer's target for the following jobs.
    void TakeSetup();

  private:
    TPrinter& printer_;
    QWidget* parent_;
    std::unique_ptr<PrintSetup> setup_;
};

}  // namespace sumivex
