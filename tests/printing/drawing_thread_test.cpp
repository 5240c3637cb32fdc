// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/drawing_thread.h"

#include <gtest/gtest.h>

#include <QThread>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace sumivex {
namespace {

// What each piece of work finds: its thread, and how many pieces that thread had run before.
struct Seen {
    QThread* thread = nullptr;
    int before = 0;
};

TEST(DrawingThreadTest, RunsEveryPieceInTurnOnOneThreadOfItsOwn) {
    DrawingThread drawing;
    std::vector<Seen> seen;
    std::vector<DrawingThread::Work> work;
    for (int k = 0; k < 5; ++k) {
        work.push_back(drawing.Run([&seen] {
            // What a thread keeps for itself, as Qt keeps its fonts, is there for the next piece.
            thread_local int runs = 0;
            seen.push_back({QThread::currentThread(), runs++});
        }));
    }
    for (const DrawingThread::Work& piece : work) piece.Wait();
    ASSERT_EQ(seen.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k].thread, seen[0].thread);
        EXPECT_EQ(seen[k].before, k) << "in the order given";
    }
    EXPECT_NE(seen[0].thread, QThread::currentThread());
    // Work given later, once all before it has ended, still runs there.
    QThread* later = nullptr;
    drawing.Run([&later] { later = QThread::currentThread(); }).Wait();
    EXPECT_EQ(later, seen[0].thread);
}

TEST(DrawingThreadTest, WaitingRethrowsWhatLeftThePieceAndTheThreadGoesOn) {
    DrawingThread drawing;
    const DrawingThread::Work failed = drawing.Run([] { throw std::runtime_error("no ink"); });
    try {
        failed.Wait();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no ink");
    }
    EXPECT_THROW(failed.Wait(), std::runtime_error) << "as often as it is waited for";
    bool ran = false;
    drawing.Run([&ran] { ran = true; }).Wait();
    EXPECT_TRUE(ran);
}

TEST(DrawingThreadTest, ItsEndWaitsForTheWorkGiven) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;
    bool second = false;
    {
        DrawingThread drawing;
        drawing.Run([&] {
            std::unique_lock<std::mutex> lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        });
        drawing.Run([&] { second = true; });
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return started; });
        released = true;
        changed.notify_all();
    }
    EXPECT_TRUE(second) << "the piece waiting behind the first ran before the end";
}

}  // namespace
}  // namespace sumivex
