// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/printer_setup_dialog.h"

#include "src/print_dialog/print_setup.h"
#include "src/printing/page_surface.h"
#include "src/printing/printer.h"
#include "src/ui/print_dialog_module.h"

namespace sumivex {

PrinterSetupDialog::PrinterSetupDialog(TPrinter& printer, QWidget* parent)
    : printer_(printer), parent_(parent), setup_(LoadPrintSetup()) {}

PrinterSetupDialog::~PrinterSetupDialog() = default;

QPrinter& PrinterSetupDialog::Device() { return setup_->Device(); }

void PrinterSetupDialog::TakePaper(const QPageSize& paper) { setup_->TakePaper(paper); }

void PrinterSetupDialog::TakeSetup() {
    printer_.SetTarget(setup_->Chosen());
    // The Qt printer names the file as the jobs are written, ".pdf" and all.
    if (printer_.PrintsToFile()) setup_->NameFile(printer_.OutputFileName());
}

bool PrinterSetupDialog::Execute() {
    if (printer_.Printing()) throw PrintJobOpenError();
    if (!setup_->Execute(printer_.Target(), parent_)) return false;
    TakeSetup();
    return true;
}

}  // namespace sumivex
