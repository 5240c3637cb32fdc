// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace sumivex {

// A thread of its own that runs pieces of work one at a time, in the order given, and always
// the same thread: what Qt keeps for each thread (its font engines, the faces they have read,
// the glyphs laid out with them) is made once there and stays valid for the work that follows,
// which a pool thread, one of several taken by turns, would not give.
class DrawingThread {
  public:
    // One piece of work given to the thread, to wait for.
    class Work {
      public:
        // Waits until the work has ended; rethrows the exception that left it.
        void Wait() const;

      private:
        friend class DrawingThread;
        struct State;
        explicit Work(std::shared_ptr<State> state);
        std::shared_ptr<State> state_;
    };

    // Starts no thread yet.
    DrawingThread();
    // Waits for the work given to end, then ends the thread.
    ~DrawingThread();
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;

    // Runs `work` on the thread, which starts at the first call, after the work given before.
    Work Run(std::function<void()> work);

  private:
    struct Given {
        std::function<void()> Call;
        std::shared_ptr<Work::State> State;
    };

    // Runs the work given until the end is asked and no work is left.
    void Serve();

    std::mutex mutex_;
    std::condition_variable given_;
    std::deque<Given> work_;
    bool ending_ = false;
    std::unique_ptr<QThread> thread_;
};

}  // namespace sumivex
