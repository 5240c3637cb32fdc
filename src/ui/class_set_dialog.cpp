// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/class_set_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "src/command/command_line.h"
#include "src/generation/class_set.h"
#include "src/text/utf8.h"

namespace sumivex {

namespace {

class QtClassSetDialogs : public ClassSetDialogs {
  public:
    std::optional<ClassSetRequest> Ask(QWidget* parent, const ClassSetRequest& start) override {
        // The dialog lives on the stack, so its controls still exist when Request() reads them
        // after exec() has returned. Every way out other than acceptance gives nullopt.
        ClassSetDialog dialog(start, parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Request();
    }
    bool Proceed(QProgressDialog& progress, int done, int total) override {
        // The maximum goes first, so that `done` is judged against the right total. On a modal
        // progress dialog setValue() also processes events, which lets a press of its button
        // arrive before wasCanceled() is read.
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    }
};

QtClassSetDialogs g_qtDialogs;

}  // namespace

ClassSetDialog::ClassSetDialog(const ClassSetRequest& start, QWidget* parent)
    : QDialog(parent), target_(start.Target) {
    setObjectName(QStringLiteral("ClassSetDialog"));
    setWindowTitle(U("まとめて印刷"));
    SheetsBox = new QSpinBox(this);
    SheetsBox->setObjectName(QStringLiteral("SheetsBox"));
    SheetsBox->setRange(1, kMaxSetSheets);
    SheetsBox->setValue(start.Sheets);
    SheetsBox->setSuffix(U(" 枚"));
    FirstBox = new QSpinBox(this);
    FirstBox->setObjectName(QStringLiteral("FirstBox"));
    // The range must come before the value: a spin box clamps to its range, 0 to 99 by default, so
    // a first number of 250 would otherwise become 99.
    FirstBox->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    FirstBox->setValue(start.First);
    FirstBox->setToolTip(
        U("最初の番号: まとめて印刷する最初のプリントの番号。ウィンドウのﾌﾟﾘﾝﾄ番号は、"
          "その番号から始めたときだけ進みます"));
    AnswersBox = new QCheckBox(U("解答も印刷"), this);
    AnswersBox->setObjectName(QStringLiteral("AnswersBox"));
    AnswersBox->setChecked(start.Answers);
    KeyField = new QLineEdit(QString::number(start.Key), this);
    KeyField->setObjectName(QStringLiteral("KeyField"));
    // This only keeps out other characters and a 21st digit. The largest 64-bit number,
    // 18446744073709551615, has 20 digits, but 99999999999999999999 and an empty field pass too,
    // so KeyEdited() has to judge the number itself.
    KeyField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));
    KeyField->setToolTip(
        U("同じキー・同じ設定・同じ番号からは同じプリントができます。なくしたプリントを"
          "もう一度印刷するときは、そのときのキーを入れます"));
    auto* target = new QLabel(start.Target, this);
    target->setObjectName(QStringLiteral("TargetLabel"));
    Buttons = new QDialogButtonBox(this);
    Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    Buttons->addButton(U("キャンセル"), QDialogButtonBox::RejectRole);
    // The button box only emits signals; accept() and reject() end the exec() in Ask() and set the
    // result it compares.
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(KeyField, &QLineEdit::textChanged, this, &ClassSetDialog::KeyEdited);

    auto* form = new QFormLayout;
    form->addRow(U("枚数:"), SheetsBox);
    form->addRow(U("最初の番号:"), FirstBox);
    form->addRow(QString(), AnswersBox);
    form->addRow(U("セットのキー:"), KeyField);
    form->addRow(U("印刷先:"), target);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Buttons);
    // The key's text was set before textChanged was connected, so the first state of OK has to be
    // worked out here. It needs `Buttons` to be filled already.
    KeyEdited();
}

// Finds OK by its role, so the cancel button stays enabled whatever the key field holds.
void ClassSetDialog::KeyEdited() {
    const QList<QAbstractButton*> buttons = Buttons->buttons();
    for (QAbstractButton* button : buttons)
        if (Buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->setEnabled(ParseSetKey(KeyField->text()).has_value());
}

ClassSetRequest ClassSetDialog::Request() const {
    ClassSetRequest request;
    request.Sheets = SheetsBox->value();
    request.First = FirstBox->value();
    request.Answers = AnswersBox->isChecked();
    // While OK is enabled the key parses; the 0 covers a call made while the field holds no valid
    // key.
    request.Key = ParseSetKey(KeyField->text()).value_or(0);
    request.Target = target_;
    return request;
}

template <>
ClassSetDialogs*& StandIn<ClassSetDialogs>::Slot() {
    // Returned by reference, so that a caller can point the slot at other dialogs. It starts at
    // the Qt ones on the first call.
    static ClassSetDialogs* dialogs = &g_qtDialogs;
    return dialogs;
}

}  // namespace sumivex
