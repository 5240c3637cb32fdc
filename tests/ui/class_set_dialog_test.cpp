// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog of まとめて印刷…: its controls, their limits and the request they make.
#include "src/ui/class_set_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "src/text/utf8.h"

namespace sumivex {
namespace {

// Compares the controls of the class-set dialog with the request that goes in and the one that
// comes out. Ok finds the accepting button by its role, whatever its caption, and gives null if
// there is none. Two tests build the dialog directly and read Request() without opening it. Ask,
// in contrast, returns only when its dialog has closed, so WhenOpen has to arrange the answer
// beforehand. The last test steps a progress dialog before and after it is cancelled.
QAbstractButton* Ok(const ClassSetDialog& dialog) {
    for (QAbstractButton* button : dialog.Buttons->buttons())
        if (dialog.Buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
    return nullptr;
}

TEST(ClassSetDialogTest, StartsFromTheRequestAndShowsTheTarget) {
    ClassSetRequest start;
    start.Sheets = 12;
    start.First = -3;
    start.Answers = false;
    // The largest unsigned 64-bit number, so a key that passed through a signed or narrower type
    // on its way would come back changed.
    start.Key = 18446744073709551615ULL;
    start.Target = U("/home/先生/klasse.pdf");
    ClassSetDialog dialog(start, nullptr);
    EXPECT_EQ(dialog.windowTitle(), U("まとめて印刷"));
    EXPECT_EQ(dialog.SheetsBox->value(), 12);
    EXPECT_EQ(dialog.SheetsBox->minimum(), 1);
    EXPECT_EQ(dialog.SheetsBox->maximum(), 200);
    EXPECT_EQ(dialog.FirstBox->value(), -3) << "the window's number, whatever it is";
    // Written as a difference because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal had taken a wider type.
    EXPECT_EQ(dialog.FirstBox->minimum(), -2147483647 - 1);
    EXPECT_EQ(dialog.FirstBox->maximum(), 2147483647);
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
    EXPECT_EQ(request.First, -3);
    EXPECT_FALSE(request.Answers);
    EXPECT_EQ(request.Key, start.Key);
    // A first number of the user's own.
    dialog.FirstBox->setValue(17);
    // Request() reads the controls at the time of the call: this one gives 17, while `request`
    // above still holds -3.
    EXPECT_EQ(dialog.Request().First, 17);
}

TEST(ClassSetDialogTest, TheKeyTakesDigitsOnlyAndOkOnlyForA64BitNumber) {
    ClassSetDialog dialog(ClassSetRequest{}, nullptr);
    struct Case {
        const char* typed;
        const char* shown;  // what the field holds after typing into an empty field
        bool ok;
    };
    // Two limits work together here: the field holds at most 20 digits, and OK also needs the
    // value to fit 64 bits. 18446744073709551616 has 20 digits but is one too large, so it is
    // shown with OK off. The 21-digit entry loses its last digit, and the remaining
    // 12345678901234567890 fits, so OK is on.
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
        // Typed keys add to what the field holds, so the text of the case before has to go first.
        dialog.KeyField->clear();
        QTest::keyClicks(dialog.KeyField, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.KeyField->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Ok(dialog)->isEnabled(), c.ok);
    }
    // Replaces the key left by the last case, which is too large for 64 bits, before the request
    // is read.
    dialog.KeyField->setText(QStringLiteral("77"));
    dialog.SheetsBox->setValue(500);
    dialog.AnswersBox->setChecked(true);
    const ClassSetRequest request = dialog.Request();
    EXPECT_EQ(request.Key, 77u);
    EXPECT_EQ(request.Sheets, 200) << "held at the largest set";
    EXPECT_TRUE(request.Answers);
}

// Runs `answer` on the class-set dialog once it is open and modal.
void WhenOpen(const std::function<void(ClassSetDialog&)>& answer) {
    // The function returns before the dialog exists, so the timer belongs to the application and
    // the handler keeps its own copy of `answer`.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // The cast gives null when no window is modal or when another kind of dialog is. The
        // handler then does nothing and looks again at the next tick.
        auto* dialog = qobject_cast<ClassSetDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        // Stopped before the answer runs, because an answer that processes events could otherwise
        // let a second tick answer again. Deletion is deferred, so the captured `answer` outlives
        // its own call.
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

TEST(ClassSetDialogTest, TheDialogsInUseAskModallyAndTellOkFromCancel) {
    ClassSetDialogs& dialogs = CurrentClassSetDialogs();
    ClassSetRequest start;
    start.Key = 5;
    // Set up before Ask, which blocks; the timer then fires from the event loop the open dialog
    // runs.
    WhenOpen([](ClassSetDialog& dialog) {
        dialog.SheetsBox->setValue(3);
        dialog.KeyField->setText(QStringLiteral("99"));
        QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    });
    const std::optional<ClassSetRequest> taken = dialogs.Ask(nullptr, start);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->Sheets, 3);
    EXPECT_EQ(taken->Key, 99u);

    // Escape rejects the dialog, which must come back as no request at all and not as the
    // unchanged `start`.
    WhenOpen([](ClassSetDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.Ask(nullptr, start).has_value());
}

TEST(ClassSetDialogTest, TheProgressGoesOnUntilItsStopIsPressed) {
    // The range starts as 0 to 1, so a value of 1 set before the new maximum of 10 would complete
    // the dialog, and by default Qt then resets it. The value of 1 read below therefore depends on
    // the maximum being set first.
    QProgressDialog progress(U("プリントを作っています…"), U("中止"), 0, 1);
    ClassSetDialogs& dialogs = CurrentClassSetDialogs();
    EXPECT_TRUE(dialogs.Proceed(progress, 1, 10));
    EXPECT_EQ(progress.maximum(), 10);
    EXPECT_EQ(progress.value(), 1);
    // Stands in for a press of the stop button. The dialog remembers it, so the next step is
    // refused although 2 of 10 is not the end.
    progress.cancel();
    EXPECT_FALSE(dialogs.Proceed(progress, 2, 10));
}

}  // namespace
}  // namespace sumivex
