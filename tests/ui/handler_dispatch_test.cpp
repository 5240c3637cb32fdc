// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/handler_dispatch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "tests/support/dispatch_counter.h"
#include "tests/support/recording_message_boxes.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;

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

TEST(FireEvent, AnEmptyHandlerIsNoEvent) {
    testing::DispatchCounter dispatched;
    FireEvent(EventHandler(), nullptr);
    FirePaintEvent(EventHandler(), nullptr);
    EXPECT_EQ(dispatched.Count(), 0u);
}

// Writes the sender of each handler it sees into a trace that the handlers also write to.
class TraceObserver : public DispatchObserver {
  public:
    explicit TraceObserver(std::vector<std::string>& trace) : trace_(trace) {}
    void HandlerStarting(QObject* sender) override {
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
    DispatchObserver* const displaced = SetDispatchObserver(&observer);
    FireEvent([&](QObject*) { trace.push_back("ran a"); }, &a);
    FirePaintEvent([&](QObject*) { trace.push_back("ran b"); }, &b);
    FireEvent(EventHandler(), &a);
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
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].kind, "error");
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        EXPECT_EQ(boxes.boxes[0].title, AppName());
        EXPECT_EQ(written, 7) << "what the handler wrote before the error stays";
        EXPECT_FALSE(after) << "the handler ends at the error";
    }
}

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
    EXPECT_EQ(caught, "'x' は整数ではありません");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(FireEvent, AnErrorInANestedChangeEndsTheOuterHandlerWithOneBox) {
    RecordingMessageBoxes boxes;
    std::vector<std::string> trace;
    const EventHandler inner = [&](QObject*) {
        trace.push_back("inner");
        StrToInt("");
    };
    FireEvent(
        [&](QObject*) {
            trace.push_back("outer");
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
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

}  // namespace
}  // namespace sumivex
