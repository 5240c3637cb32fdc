// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QObject>
#include <QPrintDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

#include "src/ui/fmain.h"
#include "tests/support/setup_window.h"

namespace sumivex::testing {

// The entry of the setup dialog's printer list that writes PDF files.
inline const QString kPdfEntry = QStringLiteral("Print to File (PDF)");

// Presses btnSetPrn and, once the setup dialog is up, hands it to `act`, which closes it; a
// dialog still open after five seconds is rejected, and nothing outlives the call.
inline void WithSetupDialog(TForm1& form, const std::function<void(QPrintDialog&)>& act) {
    bool printDialog = false;
    const bool seen = WithSetupWindow(form, [&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        printDialog = print != nullptr;
        if (print != nullptr) act(*print);
    });
    EXPECT_TRUE(seen) << "the setup dialog showed";
    EXPECT_TRUE(!seen || printDialog) << "as the print dialog";
}

// Chooses the entry of the dialog's printer list whose text is `entry`, and for the PDF entry
// the file `file`.
inline void Choose(QPrintDialog& dialog, const QString& entry, const QString& file = {}) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    const int index = printers->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    printers->setCurrentIndex(index);
    if (!file.isEmpty()) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
    }
}

// Chooses `entry` (and for the PDF entry the file `file`) in the setup dialog of `form` and
// confirms it with OK, as WithSetupDialog and Choose do it.
inline void ChooseInSetup(TForm1& form, const QString& entry, const QString& file = {}) {
    WithSetupDialog(form, [&](QPrintDialog& dialog) {
        Choose(dialog, entry, file);
        DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
}

// Opens the properties of the printer chosen in `dialog` and chooses the paper named `paper`
// there, as a user does, then closes them with OK.
inline void ChoosePaper(QPrintDialog& dialog, const QString& paper) {
    auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    bool chosen = false;
    QTimer::singleShot(0, &dialog, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr || shown == &dialog) return;
        auto* sizes = shown->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        if (sizes != nullptr) {
            const int index = sizes->findText(paper, Qt::MatchStartsWith);
            if (index >= 0) {
                sizes->setCurrentIndex(index);
                chosen = true;
            }
        }
        shown->accept();
    });
    properties->click();
    EXPECT_TRUE(chosen) << "the paper " << paper.toStdString() << " was offered";
}

}  // namespace sumivex::testing
