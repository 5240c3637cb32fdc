// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/print_worker.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>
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

PrintWorker::PrintWorker() : questions_(std::make_shared<Questions>()) {
    connect(&watcher_, &QFutureWatcher<std::exception_ptr>::finished, this, [this] {
        running_ = false;
        const std::exception_ptr error = watcher_.result();
        // Taken out first: `done` may start the next print.
        const std::function<void(std::exception_ptr)> done = std::exchange(done_, {});
        if (done) done(error);
    });
}

PrintWorker::~PrintWorker() { Finish(); }

void PrintWorker::Start(std::function<void()> work, std::function<void(std::exception_ptr)> done) {
    running_ = true;
    done_ = std::move(done);
    {
        const std::lock_guard<std::mutex> lock(questions_->Mutex);
        questions_->GivenUp = false;
    }
    watcher_.setFuture(QtConcurrent::run([work = std::move(work)]() -> std::exception_ptr {
        try {
            work();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }));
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
    watcher_.waitForFinished();
    running_ = false;
}

}  // namespace sumivex
