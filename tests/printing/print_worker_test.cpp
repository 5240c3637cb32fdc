// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The worker a window's print runs on: the work on the thread its runner gives, its end and its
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

#include "src/printing/drawing_thread.h"

namespace sumivex {
namespace {

// What the thread that started the work saw of its end.
struct End {
    bool done = false;
    std::string error;  // what() of the exception that left the work; empty when none
    QThread* thread = nullptr;
};

// Runs the works on `thread`, as the window runs its prints on the printer's print thread.
PrintWorker::Runner On(DrawingThread& thread) {
    return [&thread](std::function<void()> work) { return thread.Run(std::move(work)); };
}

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
        DrawingThread thread;
        PrintWorker worker(On(thread));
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

// Every print on the one thread the runner gives, which outlives it: what a print leaves on the
// printer's surfaces (the fonts that thread loaded) stays valid for the next.
TEST(PrintWorkerTest, RunsEveryPrintOnTheRunnersOneThread) {
    DrawingThread thread;
    QThread* runners = nullptr;
    thread.Run([&runners] { runners = QThread::currentThread(); }).Wait();
    PrintWorker worker(On(thread));
    std::vector<QThread*> ran;
    for (int print = 0; print < 3; ++print) {
        End end;
        worker.Start([&ran] { ran.push_back(QThread::currentThread()); }, Into(end));
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.done; }, 5000));
    }
    EXPECT_EQ(ran, (std::vector<QThread*>(3, runners)));
    EXPECT_NE(runners, QThread::currentThread());
}

// A print given up at the window's end, and the next one started at once: the first one's end,
// told late, neither ends the second nor runs its `done`.
TEST(PrintWorkerTest, TheEndOfAPrintGivenUpIsNotTakenForTheNextOnes) {
    DrawingThread thread;
    PrintWorker worker(On(thread));
    End first;
    worker.Start([] {}, Into(first));
    worker.Finish();
    std::atomic<bool> release{false};
    End second;
    worker.Start(
        [&release] {
            while (!release) std::this_thread::yield();
        },
        Into(second));
    // The first one's end, posted before, comes in while the second runs.
    QCoreApplication::processEvents();
    EXPECT_FALSE(first.done);
    EXPECT_TRUE(worker.Running()) << "the second print still runs";
    EXPECT_FALSE(second.done);
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.done; }, 5000));
    EXPECT_FALSE(worker.Running());
}

TEST(PrintWorkerTest, AsksItsQuestionsOnTheStartingThreadInTheirOrder) {
    DrawingThread thread;
    PrintWorker worker(On(thread));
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
    DrawingThread thread;
    PrintWorker worker(On(thread));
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
