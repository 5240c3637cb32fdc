// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "src/printing/drawing_thread.h"

namespace sumivex {

// Runs one print at a time on the thread its runner gives, so that the thread that starts it
// (the window's) goes on with its events and never waits in a loop of its own. The print's end,
// with the exception that left it, is told on the starting thread.
class PrintWorker : public QObject {
  public:
    // Runs a work on a thread and gives what to wait on for its end.
    using Runner = std::function<DrawingThread::Work(std::function<void()>)>;

    // A worker that runs its prints with `run`: the window's on the printer's print thread
    // (TPrinter::RunPrint), which outlives every print and window.
    explicit PrintWorker(Runner run);
    // Waits for a print that still runs (Finish).
    ~PrintWorker() override;
    PrintWorker(const PrintWorker&) = delete;
    PrintWorker& operator=(const PrintWorker&) = delete;

    // Starts `work` on the runner's thread; `done` runs on this object's thread once `work` has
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

    // The end of the print started `run`-th, told on this object's thread.
    void Ended(uint64_t run, std::exception_ptr error);

    Runner run_;
    std::optional<DrawingThread::Work> work_;
    uint64_t started_ = 0;
    std::function<void(std::exception_ptr)> done_;
    std::shared_ptr<Questions> questions_;
    bool running_ = false;
};

}  // namespace sumivex
