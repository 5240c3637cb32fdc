// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog of まとめて印刷…: its controls, their limits and the request they make.
#include "src/ui/class_set_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace sumivex {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QAbstractButton* Ok(const ClassSetDialog& dialog) {
    for (QAbstractButton* button : dialog.Buttons->buttons())
        if (dialog.Buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
    return nullptr;
}

TEST(ClassSetDialogTest, StartsFromTheRequestAndShowsTheTarget) {
    ClassSetRequest start;
    start.Sheets = 12;
    start.Answers = false;
    start.Key = 18446744073709551615ULL;
    start.Target = U("/home/先生/klasse.pdf");
    const ClassSetDialog dialog(start, nullptr);
    EXPECT_EQ(dialog.windowTitle(), U("まとめて印刷"));
    EXPECT_EQ(dialog.SheetsBox->value(), 12);
    EXPECT_EQ(dialog.SheetsBox->minimum(), 1);
    EXPECT_EQ(dialog.SheetsBox->maximum(), 200);
    EXPECT_FALSE(dialog.AnswersBox->isChecked());
    EXPECT_EQ(dialog.AnswersBox->text(), U("解答も印刷"));
    EXPECT_EQ(dialog.KeyField->text(), QStringLiteral("18446744073709551615"));
    const auto* target = dialog.findChild<QLabel*>(QStringLiteral("TargetLabel"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->text(), start.Target);
    ASSERT_NE(Ok(dialog), nullptr);
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    const ClassSetRequest request = dialog.Request();
    EXPECT_EQ(request.Sheets, 12);
    EXPECT_FALSE(request.Answers);
    EXPECT_EQ(request.Key, start.Key);
}

TEST(ClassSetDialogTest, TheKeyTakesDigitsOnlyAndOkOnlyForA64BitNumber) {
    ClassSetDialog dialog(ClassSetRequest{}, nullptr);
    struct Case {
        const char* typed;
        const char* shown;  // what the field holds after typing into an empty field
        bool ok;
    };
    const Case cases[] = {
        {"123", "123", true},
        {"12a3-", "123", true},
        {"", "", false},
        {"18446744073709551615", "18446744073709551615", true},
        {"18446744073709551616", "18446744073709551616", false},
        {"123456789012345678901", "12345678901234567890", true},
        {"99999999999999999999", "99999999999999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.KeyField->clear();
        QTest::keyClicks(dialog.KeyField, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.KeyField->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Ok(dialog)->isEnabled(), c.ok);
    }
    dialog.KeyField->setText(QStringLiteral("77"));
    dialog.SheetsBox->setValue(500);
    dialog.AnswersBox->setChecked(true);
    const ClassSetRequest request = dialog.Request();
    EXPECT_EQ(request.Key, 77u);
    EXPECT_EQ(request.Sheets, 200) << "held at the largest set";
    EXPECT_TRUE(request.Answers);
}

}  // namespace
}  // namespace sumivex
