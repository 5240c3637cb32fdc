// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The worker a window's print runs on: the work on a thread of its own, its end and its
// questions answered on the thread that started it, and a print given up at the window's end.
#include "src/printing/print_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sumivex {
namespace {

// What the thread that started the work saw of its end.
struct End {
    bool done = false;
    std::string error;  // what() of the exception that left the work; empty when none
    QThread* thread = nullptr;
};

std::function<void(std::exception_ptr)> Into(End& end) {
    return [&end](std::exception_ptr error) {
        end.done = true;
        end.thread = QThread::currentThread();
        if (!error) return;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            end.error = e.what();
        }
    };
}

TEST(PrintWorkerTest, RunsTheWorkElsewhereAndTellsItsEndHere) {
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case c : {Case{"ends", false}, Case{"throws", true}}) {
        SCOPED_TRACE(c.name);
        PrintWorker worker;
        End end;
        std::atomic<QThread*> workThread{nullptr};
        worker.Start(
            [&] {
                workThread = QThread::currentThread();
                if (c.fails) throw std::runtime_error("no paper");
            },
            Into(end));
        EXPECT_TRUE(worker.Running());
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.done; }, 5000));
        EXPECT_FALSE(worker.Running());
        EXPECT_NE(workThread.load(), QThread::currentThread()) << "not on the starting thread";
        EXPECT_EQ(end.thread, QThread::currentThread()) << "its end told on the starting thread";
        EXPECT_EQ(end.error, c.fails ? "no paper" : "");
    }
}

TEST(PrintWorkerTest, AsksItsQuestionsOnTheStartingThreadInTheirOrder) {
    PrintWorker worker;
    End end;
    std::vector<int> asked;
    std::vector<bool> answers;
    worker.Start(
        [&] {
            for (int step = 1; step <= 4; ++step) {
                answers.push_back(worker.Ask([&, step] {
                    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                    asked.push_back(step);
                    if (step == 3) throw std::runtime_error("a question that fails");
                    return step % 2 == 1;
                }));
            }
        },
        Into(end));
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.done; }, 5000));
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}))
        << "a question that throws is answered false";
    EXPECT_EQ(end.error, "");
}

TEST(PrintWorkerTest, AWorkGivenUpHearsNoMoreAndItsEndIsNotTold) {
    PrintWorker worker;
    End end;
    std::atomic<bool> asking{false};
    bool first = true;
    int refused = 0;
    worker.Start(
        [&] {
            asking = true;
            first = worker.Ask([] { return true; });
            for (int i = 0; i < 3; ++i) refused += worker.Ask([] { return true; }) ? 0 : 1;
        },
        Into(end));
    // The starting thread handles no event from here on, so the question waits unanswered
    // until the work is given up.
    while (!asking) std::this_thread::yield();
    worker.Finish();
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(first) << "the question that waited is answered false";
    EXPECT_EQ(refused, 3) << "and so is every later one, at once";
    QCoreApplication::processEvents();
    EXPECT_FALSE(end.done) << "the end of a work given up is not told";
}

}  // namespace
}  // namespace sumivex
