// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/settings_dialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "src/settings/settings_file.h"
#include "src/text/utf8.h"

namespace sumivex {

namespace {

// Asks for a settings file name through Qt's modal file dialog and hands the answer back as a
// string. Opening and saving share one function that differs only in the accept and file modes,
// and callers reach it through the replaceable SettingsDialogs slot.
QString Ask(QWidget* parent, const QString& caption, const QString& folder, bool save) {
    QFileDialog dialog(parent, caption, folder);
    // Qt's own dialog, which speaks Japanese through Qt's translation whatever the desktop's
    // dialog would.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(
        {U("Sumivex の設定 (*.%1)").arg(U(kSettingsSuffix)), U("すべてのファイル (*)")});
    dialog.setDefaultSuffix(U(kSettingsSuffix));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // An empty list gives an empty string here, the same answer as a cancel.
    return dialog.selectedFiles().value(0);
}

class QtSettingsDialogs : public SettingsDialogs {
  public:
    QString OpenFileName(QWidget* parent, const QString& folder) override {
        return Ask(parent, U("設定を開く"), folder, false);
    }
    QString SaveFileName(QWidget* parent, const QString& folder) override {
        return Ask(parent, U("設定を保存"), folder, true);
    }
};

QtSettingsDialogs g_qtDialogs;

}  // namespace

template <>
SettingsDialogs*& StandIn<SettingsDialogs>::Slot() {
    // Returned by reference, so that a Scope can swap the pointer and put it back.
    static SettingsDialogs* dialogs = &g_qtDialogs;
    return dialogs;
}

}  // namespace sumivex
