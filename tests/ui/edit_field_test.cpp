// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/edit_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/ui/push_button.h"
#include "tests/support/modal_box_reader.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;
using testing::SeenBox;
using testing::ShowActive;
using testing::ShowAndRead;

// The ways text comes into a field: a key press, an input method's commit, a paste.
enum class Way { Key, InputMethod, Paste };

// Puts `input` into `field` at its cursor or over its selection, the way `way` does.
void Put(EditField* field, Way way, const QString& input) {
    // The press carries its text with key code 0, so characters that no single key stands for,
    // such as an emoji, arrive as one key press. sendEvent delivers at once, so the field has
    // dealt with the input when this function returns.
    if (way == Way::Key) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, input);
        QApplication::sendEvent(field, &press);
    } else if (way == Way::InputMethod) {
        // A commit string replaces the selection or goes in at the cursor, without any composing
        // text shown before it.
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QApplication::sendEvent(field, &commit);
    } else {
        // The paste goes through the application's clipboard, which outlives the field, so tests
        // that paste clear it at their end.
        QApplication::clipboard()->setText(input);
        field->paste();
    }
}

// A shown, active window with two fields and a button, recording their events in order.
class EditFieldTest : public ::testing::Test {
  protected:
    // The starting text "5" is set before the handlers, so it logs no change. The log is emptied
    // last, after showing and focusing, so each test starts with a focused first field and an
    // empty log.
    void SetUp() override {
        window_.resize(200, 100);
        first_ = new EditField(&window_);
        first_->setGeometry(0, 0, 60, 23);
        second_ = new EditField(&window_);
        second_->setGeometry(70, 0, 60, 23);
        button_ = new PushButton(&window_, QStringLiteral("Go"));
        button_->setGeometry(0, 40, 60, 25);
        first_->SetText(QStringLiteral("5"));
        first_->SetOnChange([this](QObject*) { log_.push_back("change " + Text(first_)); });
        first_->SetOnExit([this](QObject*) { log_.push_back("exit " + Text(first_)); });
        button_->SetOnClick([this](QObject*) { log_.push_back("click " + Text(first_)); });
        ASSERT_TRUE(ShowActive(window_));
        first_->setFocus();
        log_.clear();
    }

    static std::string Text(const EditField* field) { return field->Text().toStdString(); }

    // Collects the message boxes that would otherwise open and wait for an answer. Declared before
    // window_, it is destroyed after the window and its fields.
    RecordingMessageBoxes boxes_;
    QWidget window_;
    // The controls are children of window_, which deletes them.
    EditField* first_ = nullptr;
    EditField* second_ = nullptr;
    PushButton* button_ = nullptr;
    // Each entry holds the event's name and the first field's text at that moment, so a comparison
    // checks both the order of events and what each handler saw.
    std::vector<std::string> log_;
};

// The field starts with "5". Five calls give two changes: the repeats of "5" and "6" log nothing,
// and clearing the field logs "change " with no text after it.
TEST_F(EditFieldTest, ChangeRunsOnlyWhenTheTextReallyChanges) {
    first_->SetText(QStringLiteral("5"));
    EXPECT_TRUE(log_.empty()) << "the same text again is no change";
    first_->SetText(QStringLiteral("6"));
    first_->SetText(QStringLiteral("6"));
    first_->SetText(QString());
    EXPECT_EQ(log_, (std::vector<std::string>{"change 6", "change "}));
}

// QLineEdit's own setText moves the cursor to the end and drops the selection, so SetText has to
// leave an equal text untouched. With "12" and the cursor at 1, a rewrite would move it to 2.
TEST_F(EditFieldTest, TheSameTextAgainKeepsTheCursorAndSelection) {
    first_->SetText(QStringLiteral("12"));
    first_->setCursorPosition(1);
    first_->SetText(QStringLiteral("12"));
    EXPECT_EQ(first_->cursorPosition(), 1) << "typing goes on where it was";
    first_->setSelection(0, 1);
    first_->SetText(QStringLiteral("12"));
    EXPECT_EQ(first_->selectedText(), QStringLiteral("1"));
    first_->SetText(QStringLiteral("3"));
    EXPECT_EQ(first_->Text(), QStringLiteral("3")) << "a new text is set as before";
}

// The handler runs inside the call, not later from the event loop, so code after SetText can rely
// on what the handler did.
TEST_F(EditFieldTest, ChangeRunsBeforeSetTextReturns) {
    std::string seenInHandler;
    first_->SetOnChange([&](QObject* sender) {
        seenInHandler = static_cast<EditField*>(sender)->Text().toStdString();
    });
    first_->SetText(QStringLiteral("abc"));
    EXPECT_EQ(seenInHandler, "abc");
}

// The first key replaces the selected "5" in one change to "7"; an empty text in between would
// show up as an extra entry.
TEST_F(EditFieldTest, TypingRunsChangeForEveryKeystroke) {
    first_->selectAll();
    QTest::keyClicks(first_, QStringLiteral("78"));
    QTest::keyClick(first_, Qt::Key_Backspace);
    EXPECT_EQ(log_, (std::vector<std::string>{"change 7", "change 78", "change 7"}));
}

TEST_F(EditFieldTest, TheLengthLimitHoldsForTyping) {
    first_->setMaxLength(1);
    first_->selectAll();
    QTest::keyClicks(first_, QStringLiteral("34"));
    EXPECT_EQ(first_->Text(), QStringLiteral("3"));
}

// QLineEdit counts UTF-16 units, of which an emoji takes two and a flag four, so a plain limit of
// 1 would refuse or split them. Here the limit counts what a reader sees as one character,
// combining marks included.
TEST_F(EditFieldTest, TheLengthLimitCountsWholeCharacters) {
    // Where the input goes: over the whole text, after it or before it.
    enum class At { All, End, Start };
    struct Case {
        const char* name;
        int limit;
        const char* before;
        At at;
        Way way;
        const char* input;
        const char* after;
    };
    const Case cases[] = {
        {"an emoji typed", 1, "5", At::All, Way::Key, "😀", "😀"},
        {"an emoji from an input method", 1, "5", At::All, Way::InputMethod, "😀", "😀"},
        {"an emoji pasted", 1, "5", At::All, Way::Paste, "😀", "😀"},
        {"an emoji after the one character", 1, "5", At::End, Way::Key, "😀", "5"},
        {"an emoji before the one character", 1, "5", At::Start, Way::InputMethod, "😀", "5"},
        {"a keycap digit", 1, "5", At::All, Way::Paste, "1\uFE0F\u20E3", "1\uFE0F\u20E3"},
        {"a flag", 1, "5", At::All, Way::Paste, "🇯🇵", "🇯🇵"},
        {"a letter with a combining mark", 1, "5", At::All, Way::Paste, "e\u0301", "e\u0301"},
        {"half-width kana with its voiced mark", 1, "5", At::All, Way::Paste, "ｶﾞ", "ｶﾞ"},
        {"two digits pasted keep the first", 1, "5", At::All, Way::Paste, "12", "1"},
        {"two emoji pasted keep the first", 1, "5", At::All, Way::Paste, "😀😃", "😀"},
        {"a paste past the limit keeps its first characters", 3, "", At::All, Way::Paste, "😀😃😄😁",
         "😀😃😄"},
        {"a digit typed before a full field", 2, "15", At::Start, Way::Key, "2", "15"},
        {"a paste after the text keeps what fits", 2, "1", At::End, Way::Paste, "234", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first_->setMaxLength(c.limit);
        EXPECT_EQ(first_->maxLength(), c.limit);
        first_->SetText(QString::fromUtf8(c.before));
        // The position is set for every row, because SetText keeps the old cursor and selection
        // when a row starts with the text the last one left.
        if (c.at == At::All) first_->selectAll();
        if (c.at == At::End) first_->end(false);
        if (c.at == At::Start) first_->home(false);
        // Setting the limit and the starting text may log changes of their own, which are not part
        // of what the row checks.
        log_.clear();
        Put(first_, c.way, QString::fromUtf8(c.input));
        const QString after = QString::fromUtf8(c.after);
        EXPECT_EQ(first_->Text(), after);
        // Input that does not fit must not show up for a moment and be taken back: an emoji typed
        // after "5" at limit 1 leaves "5" and an empty log. A cut paste such as "234" after "1" at
        // limit 2 logs just "change 12".
        const std::vector<std::string> changes =
            after == QString::fromUtf8(c.before)
                ? std::vector<std::string>{}
                : std::vector<std::string>{"change " + std::string(c.after)};
        EXPECT_EQ(log_, changes) << "one change with the whole text, or none";
    }
    QApplication::clipboard()->clear();
}

// A field for a number takes the full-width digits and signs of a Japanese input method or a
// paste as the ASCII ones, however they come in; another field keeps them as they are.
TEST_F(EditFieldTest, AFieldForANumberTakesFullWidthDigitsAsAscii) {
    struct Case {
        const char* name;
        bool numbers;
        Way way;
        const char* input;
        const char* after;
    };
    const Case cases[] = {
        {"a full-width one typed", true, Way::Key, "１", "1"},
        {"full-width digits from an input method", true, Way::InputMethod, "１２３", "123"},
        {"every full-width digit pasted", true, Way::Paste, "０１２３４５６７８９", "0123456789"},
        {"a full-width minus", true, Way::InputMethod, "－４", "-4"},
        {"the minus sign", true, Way::Paste, "−７", "-7"},
        {"a full-width plus", true, Way::Key, "＋８", "+8"},
        {"other full-width letters stay", true, Way::Paste, "１ａ", "1ａ"},
        {"ASCII stays", true, Way::Key, "42", "42"},
        {"a field for text keeps them", false, Way::Paste, "１－", "１－"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new, empty field, so a field turned to numbers by one row cannot affect
        // the row for text. It goes away at the end of the turn, before its parent window.
        EditField field(&window_);
        if (c.numbers) field.TakeNumbers(Qt::ImhDigitsOnly);
        Put(&field, c.way, QString::fromUtf8(c.input));
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.after));
    }
    QApplication::clipboard()->clear();
}

TEST_F(EditFieldTest, AFieldForANumberTellsTheInputMethodAndConvertsWhatItHolds) {
    // The field is not yet for numbers, so it holds the full-width digits until TakeNumbers
    // converts them. That conversion counts as a change and runs the handler once.
    first_->SetText(QStringLiteral("１５"));
    log_.clear();
    first_->TakeNumbers(Qt::ImhDigitsOnly | Qt::ImhPreferLatin);
    EXPECT_EQ(first_->Text(), QStringLiteral("15"));
    EXPECT_EQ(log_, (std::vector<std::string>{"change 15"}));
    // The hints are read through the query an input method itself uses, so this checks what it
    // would be told.
    const auto hints =
        static_cast<Qt::InputMethodHints>(first_->inputMethodQuery(Qt::ImHints).toInt());
    EXPECT_TRUE(hints.testFlag(Qt::ImhDigitsOnly));
    EXPECT_TRUE(hints.testFlag(Qt::ImhPreferLatin));
}

// The text is three characters in five UTF-16 units. Cutting to 2 keeps both emoji, four units;
// counting units would keep only the first.
TEST_F(EditFieldTest, ALowerLimitCutsTheTextToItsFirstWholeCharacters) {
    first_->SetText(QString::fromUtf8("😀😃x"));
    log_.clear();
    first_->setMaxLength(2);
    EXPECT_EQ(first_->Text(), QString::fromUtf8("😀😃"));
    EXPECT_EQ(log_, (std::vector<std::string>{"change 😀😃"}));
    first_->setMaxLength(5);
    EXPECT_EQ(first_->Text(), QString::fromUtf8("😀😃")) << "a higher limit changes nothing";
    EXPECT_EQ(log_.size(), 1u);
}

// Tab follows the order in which the controls were created, so the focus goes from the first field
// to the second.
TEST_F(EditFieldTest, ExitRunsWhenTheFocusMovesToAnotherControl) {
    QTest::keyClick(first_, Qt::Key_Tab);
    EXPECT_TRUE(second_->hasFocus());
    EXPECT_EQ(log_, (std::vector<std::string>{"exit 5"}));
}

// A field may correct its text on exit, and the button must act on the corrected value. The press
// moves the focus and runs the exit, the release clicks. "change 0" comes before "exit" because
// SetText runs the change handler while the exit handler is still at work.
TEST_F(EditFieldTest, ExitRunsBeforeTheClickOfTheButtonThatTookTheFocus) {
    first_->SetOnExit([this](QObject*) {
        first_->SetText(QStringLiteral("0"));
        log_.push_back("exit");
    });
    QTest::mouseClick(button_, Qt::LeftButton);
    EXPECT_EQ(log_, (std::vector<std::string>{"change 0", "exit", "click 0"}));
}

// The events are sent by hand and the focus stays where it is, so the reason they carry is all the
// field can go by.
TEST_F(EditFieldTest, LeavingTheWindowOrOpeningAPopupIsNoExit) {
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(first_, &out);
    }
    EXPECT_TRUE(log_.empty());
}

// With SetText the caller is there to catch the error, so it passes through and no box is opened.
// The text is already in place when the handler throws, and stays.
TEST_F(EditFieldTest, AnErrorOfTheChangeHandlerReachesTheCodeThatSetTheText) {
    first_->SetOnChange(
        [](QObject* sender) { StrToInt(static_cast<EditField*>(sender)->Text().toStdString()); });
    EXPECT_THROW(first_->SetText(QStringLiteral("q")), ConvertError);
    EXPECT_EQ(first_->Text(), QStringLiteral("q"));
    EXPECT_TRUE(boxes_.boxes.empty());
}

// A key press comes from Qt's event handling, where no caller could catch the error, so it ends in
// a box instead. The rejected text stays in the field for the user to correct.
TEST_F(EditFieldTest, AnErrorOfTheChangeHandlerWhileTypingGoesToTheErrorBox) {
    first_->SetOnChange(
        [](QObject* sender) { StrToInt(static_cast<EditField*>(sender)->Text().toStdString()); });
    first_->selectAll();
    QTest::keyClicks(first_, QStringLiteral("z"));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "'z' は整数ではありません.");
    EXPECT_EQ(first_->Text(), QStringLiteral("z"));
}

// This test does without the fixture and its recorder, so a real modal box opens in the middle of
// the mouse press that took the focus.
TEST(EditFieldRealBox, AnErrorBoxOpenedByTheExitLeavesTheWindowWorking) {
    QWidget window;
    window.resize(200, 100);
    auto* field = new EditField(&window);
    field->setGeometry(0, 0, 60, 23);
    auto* button = new PushButton(&window, QStringLiteral("Go"));
    button->setGeometry(0, 40, 60, 25);
    std::vector<std::string> trace;
    field->SetOnExit([&](QObject*) {
        trace.push_back("exit");
        // The entry is logged first, since converting an empty text throws and leaves the handler
        // here.
        StrToInt("");
    });
    button->SetOnClick([&](QObject*) { trace.push_back("click"); });
    ASSERT_TRUE(ShowActive(window));
    field->setFocus();

    // ShowAndRead runs the click and reports the box that it opened.
    const SeenBox seen = ShowAndRead([&] { QTest::mouseClick(button, Qt::LeftButton); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, QString::fromUtf8("'' は整数ではありません."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // The click survives the box that interrupted it, and the focus changes around the box cause
    // no second exit.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit", "click"}));
    // The window still takes input afterwards (the offscreen platform has no window manager to
    // give the activation back when the box closes).
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("4"));
    EXPECT_EQ(field->Text(), QStringLiteral("4"));
}

}  // namespace
}  // namespace sumivex
