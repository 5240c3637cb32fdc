// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "src/ui/stand_in.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QProgressDialog;
class QSpinBox;
class QWidget;

namespace sumivex {

// What the class-set dialog asks: how many sheets, the first one's number, whether with answer
// sheets, and the key.
struct ClassSetRequest {
    int32_t Sheets = 35;
    int32_t First = 1;  // the number of the set's first sheet; the window's own to start with
    bool Answers = true;
    uint64_t Key = 0;
    QString Target;  // where the jobs go, as 印刷の設定 chose it; shown only
};

// The dialog of "まとめて印刷…": 枚数 (1 to 200), 最初の番号 (any 32-bit number), 解答も印刷 and
// セットのキー (digits only, a 64-bit number); OK only while the key is one.
class ClassSetDialog : public QDialog {
    Q_OBJECT

  public:
    ClassSetDialog(const ClassSetRequest& start, QWidget* parent);

    // The request as the controls hold it; the key 0 when its field holds no 64-bit number.
    ClassSetRequest Request() const;

    QSpinBox* SheetsBox;
    QSpinBox* FirstBox;
    QCheckBox* AnswersBox;
    QLineEdit* KeyField;
    QDialogButtonBox* Buttons;

  private:
    void KeyEdited();
    QString target_;
};

// The class-set dialog and the progress of a set behind one interface, so that tests answer
// the dialog and press 中止 without a modal loop.
class ClassSetDialogs {
  public:
    virtual ~ClassSetDialogs() = default;
    // Asks for a class set over `parent`, starting from `start`; nothing when cancelled.
    virtual std::optional<ClassSetRequest> Ask(QWidget* parent, const ClassSetRequest& start) = 0;
    // Shows `done` of `total` steps on `progress`; false once its 中止 has been pressed.
    virtual bool Proceed(QProgressDialog& progress, int done, int total) = 0;
};

template <>
ClassSetDialogs*& StandIn<ClassSetDialogs>::Slot();

// The dialogs in use: the Qt ones unless a test has installed its own.
inline ClassSetDialogs& CurrentClassSetDialogs() { return StandIn<ClassSetDialogs>::Current(); }

// Installs dialogs of a test's own as the ones in use while it lives.
using ScopedClassSetDialogs = StandIn<ClassSetDialogs>::Scope;

}  // namespace sumivex
