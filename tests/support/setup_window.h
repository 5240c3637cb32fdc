// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

#include "src/ui/fmain.h"
#include "src/ui/push_button.h"

// The window's printer setup as a plain dialog, for the tests that must not link Qt Print
// Support; setup_dialog.h gives the same as the print dialog it is.
namespace sumivex::testing {

// Presses btnSetPrn and, once the setup dialog (PrinterSetupDialog1) is up, hands it to `act`;
// the dialog is rejected afterwards when `act` left it open, and one still open after five
// seconds is rejected too, so that nothing outlives the call. Whether the dialog showed.
inline bool WithSetupWindow(TForm1& form, const std::function<void(QDialog&)>& act) {
    QObject context;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &context, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() ||
            dialog->objectName() != QStringLiteral("PrinterSetupDialog1"))
            return;
        poll.stop();
        seen = true;
        act(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    QTimer::singleShot(5000, &context, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    poll.start();
    QTest::mouseClick(form.btnSetPrn, Qt::LeftButton);
    return seen;
}

// The dialog's button of `role`, or null.
inline QAbstractButton* DialogButton(QDialog& dialog, QDialogButtonBox::ButtonRole role) {
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role) return button;
    return nullptr;
}

}  // namespace sumivex::testing
