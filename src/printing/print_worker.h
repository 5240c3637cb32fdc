// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

namespace sumivex {

// Runs one print at a time on a thread of its own, so that the thread that starts it (the
// window's) goes on with its events and never waits in a loop of its own. The print's end,
// with the exception that left it, is told on the starting thread.
class PrintWorker : public QObject {
  public:
    PrintWorker();
    // Waits for a print that still runs (Finish).
    ~PrintWorker() override;
    PrintWorker(const PrintWorker&) = delete;
    PrintWorker& operator=(const PrintWorker&) = delete;

    // Starts `work` on a thread of its own; `done` runs on this object's thread once `work` has
    // ended, with the exception that left it (null when none). Only while none runs.
    void Start(std::function<void()> work, std::function<void(std::exception_ptr)> done);
    // Whether a print runs: from Start until its `done` has begun.
    bool Running() const { return running_; }

    // Asks `question` on this object's thread, from the print's own thread, and waits for its
    // answer: how a print takes in what the window's user says (中止). False once the print is
    // given up (Finish), and when `question` throws.
    bool Ask(std::function<bool()> question);

    // Gives the running print up and waits for its end: its questions are answered false from
    // now on and its `done` never runs. For the end of the window.
    void Finish();

  private:
    struct Questions;

    QFutureWatcher<std::exception_ptr> watcher_;
    std::function<void(std::exception_ptr)> done_;
    std::shared_ptr<Questions> questions_;
    bool running_ = false;
};

}  // namespace sumivex
