// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/drawing_thread.h"

#include <QThread>
#include <utility>

namespace sumivex {

namespace {

// A thread that runs `body`. QThread::create would wrap it in a std::future, with the same cost
// as below.
class BodyThread : public QThread {
  public:
    explicit BodyThread(std::function<void()> body) : body_(std::move(body)) {}

  protected:
    void run() override { body_(); }

  private:
    std::function<void()> body_;
};

}  // namespace

// Shared by the thread, which tells the end, and whoever waits for it. Plain mutex and
// condition rather than std::future, whose once-only flag would make the program link the
// dynamic loader's thread-local storage for nothing.
struct DrawingThread::Work::State {
    std::mutex Mutex;
    std::condition_variable Ended;
    bool Done = false;
    std::exception_ptr Error;
};

DrawingThread::Work::Work(std::shared_ptr<State> state) : state_(std::move(state)) {}

void DrawingThread::Work::Wait() const {
    std::unique_lock<std::mutex> lock(state_->Mutex);
    state_->Ended.wait(lock, [this] { return state_->Done; });
    if (state_->Error) std::rethrow_exception(state_->Error);
}

DrawingThread::DrawingThread() = default;

DrawingThread::~DrawingThread() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    given_.notify_all();
    if (thread_) thread_->wait();
}

DrawingThread::Work DrawingThread::Run(std::function<void()> work) {
    auto state = std::make_shared<Work::State>();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        work_.push_back(Given{std::move(work), state});
        if (!thread_) {
            thread_ = std::make_unique<BodyThread>([this] { Serve(); });
            thread_->setObjectName(QStringLiteral("sumivex-drawing"));
            thread_->start();
        }
    }
    given_.notify_one();
    return Work(state);
}

void DrawingThread::Serve() {
    for (;;) {
        Given given;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            given_.wait(lock, [this] { return ending_ || !work_.empty(); });
            if (work_.empty()) return;
            given = std::move(work_.front());
            work_.pop_front();
        }
        std::exception_ptr error;
        try {
            given.Call();
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(given.State->Mutex);
            given.State->Done = true;
            given.State->Error = error;
        }
        given.State->Ended.notify_all();
    }
}

}  // namespace sumivex
