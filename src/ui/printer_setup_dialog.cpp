// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/printer_setup_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QString>

#include "src/printing/printer.h"

namespace sumivex {

namespace {

// Puts `printer` on its queue's default paper. Qt starts every printer on a paper of its own
// (A4) and keeps it on a queue that has no such paper, as a custom size without the queue's
// printable area: the sheet would be laid out on A4 with Qt's margins whatever the queue holds.
void TakeQueuePaper(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return;
    const QPrinterInfo queue(printer);
    if (queue.isNull() || !queue.defaultPageSize().isValid()) return;
    printer.setPageSize(queue.defaultPageSize());
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(TPrinter& printer, QWidget* parent)
    : printer_(printer), parent_(parent) {}

PrinterSetupDialog::~PrinterSetupDialog() = default;

QPrinter& PrinterSetupDialog::Device() {
    if (!device_) {
        device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        TakeQueuePaper(*device_);
    }
    return *device_;
}

void PrinterSetupDialog::TakeSetup() {
    QPrinter& device = Device();
    PrintTarget target;
    target.ToFile =
        device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty();
    if (target.ToFile) {
        target.File = PdfFileName(device.outputFileName());
        device.setOutputFileName(target.File);
    } else if (device.outputFormat() == QPrinter::NativeFormat) {
        target.Queue = device.printerName();
    }
    target.Page = device.pageLayout();
    target.Copies = device.copyCount();
    target.Collate = device.collateCopies();
    printer_.SetTarget(target);
}

bool PrinterSetupDialog::Execute() {
    if (printer_.Printing()) throw PrintJobOpenError();
    // A new dialog every time, so that it opens on the printer's settings as they are now.
    QPrintDialog dialog(&Device(), parent_);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QString::fromUtf8("印刷の設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog's own confirming button says it prints; here it only takes the settings.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QStringLiteral("OK"));
        }
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    TakeSetup();
    return true;
}

}  // namespace sumivex
