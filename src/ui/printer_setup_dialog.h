// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace sumivex {

class TPrinter;

// The printer setup dialog: the system's modal print dialog, opened on the printer's current
// printer and settings, confirmed with "OK" since it prints nothing. OK makes the chosen
// printer (a queue of the print service, or a PDF file) and its settings the printer's own for
// the following jobs; Cancel changes nothing.
class PrinterSetupDialog {
  public:
    // A dialog for `printer`, shown over `parent`.
    PrinterSetupDialog(TPrinter& printer, QWidget* parent);

    // Shows the dialog and returns once it is closed: true for OK. Throws PrintJobOpenError
    // while a job of the printer is open.
    bool Execute();

  private:
    TPrinter& printer_;
    QWidget* parent_;
};

}  // namespace sumivex
