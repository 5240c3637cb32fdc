// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <string>

#include "tests/ui/modal_box_reader.h"
#include "tests/ui/recording_message_boxes.h"

namespace sumivex {
namespace {

TEST(MessageBoxes, TheErrorBoxHasTheErrorIconAndOneOkButton) {
    const SeenBox seen = ShowAndRead(
        [] { CurrentMessageBoxes().ShowError("'abc' は整数ではありません.", "sumivex"); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.title, QStringLiteral("sumivex"));
    EXPECT_EQ(seen.text, QString::fromUtf8("'abc' は整数ではありません."));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.modal);
}

TEST(MessageBoxes, TheWarningBoxIsCentredOnTheScreenWithOneOkButton) {
    const SeenBox seen = ShowAndRead([] {
        CurrentMessageBoxes().ShowWarning("今の条件では、指定された問題数が確保できません。",
                                          "警告");
    });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, QString::fromUtf8("警告"));
    EXPECT_EQ(seen.text, QString::fromUtf8("今の条件では、指定された問題数が確保できません。"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.modal);
    const QPoint screen = QApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((seen.centre - screen).manhattanLength(), 4);
}

TEST(MessageBoxes, ATestsRecorderStandsInWhileItLives) {
    {
        RecordingMessageBoxes boxes;
        CurrentMessageBoxes().ShowError("x", "y");
        CurrentMessageBoxes().Beep();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.beeps, 1);
        {
            RecordingMessageBoxes inner;
            CurrentMessageBoxes().ShowWarning("w", "t");
            EXPECT_EQ(inner.boxes.size(), 1u);
        }
        CurrentMessageBoxes().ShowWarning("w", "t");
        EXPECT_EQ(boxes.boxes.size(), 2u) << "the outer recorder is back";
    }
    // Without a recorder the real boxes show again.
    const SeenBox seen = ShowAndRead([] { CurrentMessageBoxes().ShowError("z", "t"); });
    EXPECT_TRUE(seen.found);
}

}  // namespace
}  // namespace sumivex
