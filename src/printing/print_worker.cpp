// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/print_worker.h"

#include <QMetaObject>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace sumivex {

// Shared by the print's thread, which waits for answers, and this object's, which gives them.
struct PrintWorker::Questions {
    std::mutex Mutex;
    std::condition_variable Answered;
    bool GivenUp = false;
};

PrintWorker::PrintWorker(Runner run)
    : run_(std::move(run)), questions_(std::make_shared<Questions>()) {}

PrintWorker::~PrintWorker() { Finish(); }

void PrintWorker::Start(std::function<void()> work, std::function<void(std::exception_ptr)> done) {
    running_ = true;
    done_ = std::move(done);
    {
        const std::lock_guard<std::mutex> lock(questions_->Mutex);
        questions_->GivenUp = false;
    }
    const uint64_t run = ++started_;
    // The end is posted to this object: a worker that goes first waits for the work (Finish),
    // and its posted events go with it.
    work_ = run_([this, run, work = std::move(work)] {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, run, error] { Ended(run, error); }, Qt::QueuedConnection);
    });
}

void PrintWorker::Ended(uint64_t run, std::exception_ptr error) {
    // The end of a print given up (Finish) is not told, not even to a later print.
    if (run != started_ || !running_) return;
    running_ = false;
    work_.reset();
    // Taken out first: `done` may start the next print.
    const std::function<void(std::exception_ptr)> done = std::exchange(done_, {});
    if (done) done(error);
}

bool PrintWorker::Ask(std::function<bool()> question) {
    const std::shared_ptr<Questions> questions = questions_;
    struct Answer {
        bool Given = false;
        bool Value = false;
    };
    const auto answer = std::make_shared<Answer>();
    {
        const std::lock_guard<std::mutex> lock(questions->Mutex);
        if (questions->GivenUp) return false;
    }
    QMetaObject::invokeMethod(
        this,
        [questions, answer, question = std::move(question)] {
            bool value = false;
            try {
                value = question();
            } catch (...) {
                value = false;
            }
            {
                const std::lock_guard<std::mutex> lock(questions->Mutex);
                answer->Given = true;
                answer->Value = value;
            }
            questions->Answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(questions->Mutex);
    questions->Answered.wait(lock, [&] { return answer->Given || questions->GivenUp; });
    return answer->Given && answer->Value;
}

void PrintWorker::Finish() {
    if (!running_) return;
    {
        const std::lock_guard<std::mutex> lock(questions_->Mutex);
        questions_->GivenUp = true;
    }
    questions_->Answered.notify_all();
    done_ = {};
    // The work catches what leaves it; Wait has nothing to rethrow.
    if (work_) work_->Wait();
    work_.reset();
    running_ = false;
}

}  // namespace sumivex
