// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/printer_setup_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>

#include "src/ui/printer.h"

namespace sumivex {

PrinterSetupDialog::PrinterSetupDialog(TPrinter& printer, QWidget* parent)
    : printer_(printer), parent_(parent) {}

bool PrinterSetupDialog::Execute() {
    if (printer_.Printing()) throw PrintJobOpenError();
    // A new dialog every time, so that it opens on the printer's settings as they are now.
    QPrintDialog dialog(&printer_.Device(), parent_);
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
    printer_.TakeSetup();
    return true;
}

}  // namespace sumivex
