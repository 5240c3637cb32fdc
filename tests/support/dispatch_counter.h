// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "src/ui/handler_dispatch.h"

namespace sumivex::testing {

// Counts the handlers that FireEvent and FirePaintEvent run while it lives, with the names of
// their senders, passing each on to the observer it displaced, which it puts back when it goes.
class DispatchCounter : public DispatchObserver {
  public:
    DispatchCounter() : previous_(SetDispatchObserver(this)) {}
    ~DispatchCounter() override { SetDispatchObserver(previous_); }
    DispatchCounter(const DispatchCounter&) = delete;
    DispatchCounter& operator=(const DispatchCounter&) = delete;

    // Counts the handler and tells the displaced observer.
    void HandlerStarting(QObject* sender) override {
        ++count_;
        senders_.push_back(sender != nullptr ? sender->objectName().toStdString() : "(none)");
        if (previous_ != nullptr) previous_->HandlerStarting(sender);
    }

    // How many handlers have run since this counter was made (empty handlers not counted).
    uint64_t Count() const { return count_; }
    // The object names of their senders, in the order they ran.
    const std::vector<std::string>& Senders() const { return senders_; }

  private:
    DispatchObserver* previous_;
    uint64_t count_ = 0;
    std::vector<std::string> senders_;
};

}  // namespace sumivex::testing
