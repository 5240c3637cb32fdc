// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/handler_dispatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/sheet_recipe.h"
#include "src/ui/edit_field.h"
#include "src/ui/push_button.h"
#include "tests/support/dispatch_counter.h"
#include "tests/support/modal_box_reader.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;

// Reads the name from the running application when called, so the title check holds under whatever
// name the test program carries.
std::string AppName() { return QCoreApplication::applicationName().toStdString(); }

TEST(FireEvent, RunsTheHandlerWithItsSender) {
    RecordingMessageBoxes boxes;
    QObject control;
    QObject* seen = nullptr;
    testing::DispatchCounter dispatched;
    FireEvent([&](QObject* sender) { seen = sender; }, &control);
    EXPECT_EQ(seen, &control);
    EXPECT_EQ(dispatched.Count(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
}

// A default-made handler holds nothing to call. Both entry points must skip it before it counts as
// a dispatch, so the count stays at 0.
TEST(FireEvent, AnEmptyHandlerIsNoEvent) {
    testing::DispatchCounter dispatched;
    FireEvent(EventHandler(), nullptr);
    FirePaintEvent(EventHandler(), nullptr);
    EXPECT_EQ(dispatched.Count(), 0u);
}

// Writes the sender of each handler it sees into a trace that the handlers also write to.
class TraceObserver : public DispatchObserver {
  public:
    // Keeps a reference to the caller's vector, so the vector must outlive the observer. Sharing
    // one vector with the handlers is what puts the two kinds of entry in order.
    explicit TraceObserver(std::vector<std::string>& trace) : trace_(trace) {}
    void HandlerStarting(QObject* sender) override {
        // The sender is dereferenced without a check, so an event fired while this observer is
        // installed needs a real object as its sender.
        trace_.push_back("seen " + sender->objectName().toStdString());
    }

  private:
    std::vector<std::string>& trace_;
};

TEST(FireEvent, TheObserverSeesEachHandlerWithItsSenderBeforeItRuns) {
    std::vector<std::string> trace;
    TraceObserver observer(trace);
    QObject a;
    a.setObjectName(QStringLiteral("a"));
    QObject b;
    b.setObjectName(QStringLiteral("b"));
    // The call returns the observer it replaces. Keeping that pointer lets the test put the former
    // state back before the local observer goes out of scope.
    DispatchObserver* const displaced = SetDispatchObserver(&observer);
    FireEvent([&](QObject*) { trace.push_back("ran a"); }, &a);
    FirePaintEvent([&](QObject*) { trace.push_back("ran b"); }, &b);
    // An empty handler must not reach the observer either: there is no second "seen a" in the
    // expected trace.
    FireEvent(EventHandler(), &a);
    // The returned pointer shows that the two events before left this observer installed. From
    // here on a handler leaves no "seen" entry.
    EXPECT_EQ(SetDispatchObserver(displaced), &observer);
    FireEvent([&](QObject*) { trace.push_back("ran unseen"); }, &a);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"seen a", "ran a", "seen b", "ran b", "ran unseen"}));
}

TEST(FireEvent, ShowsTheErrorBoxForAnExceptionLeavingTheHandler) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string text;
    };
    // The box adds a period unless the message already ends in one: "cannot print." stays as it
    // is, while "現在印刷中です" gains one. A thrown int carries no message, so a fixed text stands in
    // for it.
    const Case cases[] = {
        {"conversion error, period added", [] { StrToInt("abc"); }, "'abc' は整数ではありません."},
        {"message ending in a period", [] { throw std::runtime_error("cannot print."); },
         "cannot print."},
        {"printer message", [] { throw std::runtime_error("現在印刷中です"); }, "現在印刷中です."},
        {"not a standard exception", [] { throw 42; }, "予期しないエラーが発生しました."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBoxes boxes;
        int written = 0;
        bool after = false;
        FireEvent(
            [&](QObject*) {
                written = 7;
                c.raise();
                after = true;
            },
            nullptr);
        // Fatal on purpose, because the next checks index the first box.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].kind, "error");
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        EXPECT_EQ(boxes.boxes[0].title, AppName());
        EXPECT_EQ(written, 7) << "what the handler wrote before the error stays";
        EXPECT_FALSE(after) << "the handler ends at the error";
    }
}

// An error in a handler that a setter runs is held until the setter's body has finished, and
// RunSetter then throws it to its caller. That is why setterFinished becomes true while
// callerGoesOn stays false.
TEST(FireEvent, AHandlerRunByASetterHandsItsErrorToTheSettersCaller) {
    RecordingMessageBoxes boxes;
    bool setterFinished = false;
    bool callerGoesOn = false;
    std::string caught;
    try {
        RunSetter([&] {
            FireEvent([](QObject*) { StrToInt("x"); }, nullptr);
            setterFinished = true;  // Qt's own frames complete before the error travels on
        });
        callerGoesOn = true;
    } catch (const ConvertError& e) {
        caught = e.what();
    }
    EXPECT_TRUE(setterFinished);
    EXPECT_FALSE(callerGoesOn);
    // The exception arrives with its message unchanged. The closing period belongs to the box's
    // text, and no box is shown here.
    EXPECT_EQ(caught, "'x' は整数ではありません");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(FireEvent, AnErrorInANestedChangeEndsTheOuterHandlerWithOneBox) {
    RecordingMessageBoxes boxes;
    std::vector<std::string> trace;
    // StrToInt refuses the empty text, so this handler fails right after it has left its mark in
    // the trace.
    const EventHandler inner = [&](QObject*) {
        trace.push_back("inner");
        StrToInt("");
    };
    FireEvent(
        [&](QObject*) {
            trace.push_back("outer");
            // The inner error comes out of RunSetter into the outer handler and ends it there,
            // before the last trace entry. The outer FireEvent has no setter around it, so it
            // shows the one box.
            RunSetter([&] { FireEvent(inner, nullptr); });
            trace.push_back("outer after setter");
        },
        nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "'' は整数ではありません.");
}

TEST(FireEvent, AnEventDeliveredInsideAHandlerShowsItsOwnBox) {
    // An event that a modal loop delivers while a handler runs, even one the handler started
    // from inside a setter, is the loop's: its error is shown and the outer handler goes on.
    RecordingMessageBoxes boxes;
    bool outerGoesOn = false;
    FireEvent(
        [&](QObject*) {
            RunSetter([&] {
                // The setter runs this handler directly, so an error leaving it would go to the
                // setter's caller. The event fired inside it is one level further in and reports
                // its own error, so nothing is left for RunSetter to throw.
                FireEvent(
                    [&](QObject*) {
                        FireEvent([](QObject*) { throw std::runtime_error("repaint failed"); },
                                  nullptr);
                    },
                    nullptr);
            });
            outerGoesOn = true;
        },
        nullptr);
    EXPECT_TRUE(outerGoesOn);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "repaint failed.");
}

TEST(FireEvent, GoesOnWorkingAfterAnError) {
    RecordingMessageBoxes boxes;
    FireEvent([](QObject*) { throw std::runtime_error("first"); }, nullptr);
    int runs = 0;
    FireEvent([&](QObject*) { ++runs; }, nullptr);
    EXPECT_EQ(runs, 1);
    // The one box comes from the first handler; the second run adds none.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// A handler refuses a field's text (not a whole number, not a digit): once the real error box is
// closed, the focus is on the first field of the window holding that text, the text selected.
TEST(FireEvent, AfterTheBoxAboutARefusedTextTheFocusIsOnItsField) {
    struct Case {
        const char* name;
        std::function<void()> refuse;
        int field;  // which field holds the text; -1 for none
    };
    // All three errors are about "x", the text that two fields hold. The last case shows that the
    // kind of exception decides whether the focus moves, not its message.
    const Case cases[] = {
        {"not a whole number", [] { StrToInt("x"); }, 1},
        {"not a digit", [] { throw DigitRangeError("x"); }, 1},
        {"another error", [] { throw std::runtime_error("x"); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 100);
        EditField* fields[3];
        // Two fields hold "x", so the expected index 1 also proves that the search stops at the
        // first match.
        const char* texts[] = {"1", "x", "x"};
        for (int i = 0; i < 3; ++i) {
            // The window is the parent and deletes the fields and the button when it goes out of
            // scope at the end of the round.
            fields[i] = new EditField(&window);
            fields[i]->setGeometry(70 * i, 0, 60, 23);
            fields[i]->SetText(QString::fromLatin1(texts[i]));
        }
        auto* button = new PushButton(&window, QStringLiteral("Go"));
        button->setGeometry(0, 40, 60, 25);
        button->SetOnClick([&](QObject*) { c.refuse(); });
        ASSERT_TRUE(testing::ShowActive(window));
        // Gives the focus a known starting place, which the case without a matching field expects
        // to find again after the box is closed.
        button->setFocus();
        // No recorder replaces the boxes in this test. The click is handed over as a function
        // because it does not return until the modal box is closed.
        const testing::SeenBox seen =
            testing::ShowAndRead([&] { QTest::mouseClick(button, Qt::LeftButton); });
        ASSERT_TRUE(seen.found);
        // The offscreen platform has no window manager to give the activation back.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        if (c.field < 0) {
            EXPECT_EQ(QApplication::focusWidget(), button);
            continue;
        }
        EXPECT_EQ(QApplication::focusWidget(), fields[c.field]);
        EXPECT_EQ(fields[c.field]->selectedText(), QStringLiteral("x"));
        // Typing goes over the text.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(fields[c.field]->Text(), QStringLiteral("7"));
    }
}

}  // namespace
}  // namespace sumivex
