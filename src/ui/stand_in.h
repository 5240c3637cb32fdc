// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// The one `Service` in use (the message boxes, the file dialogs …): Qt's own unless a test has
// put a stand-in of its own in place. Global, not passed in: the service is reached from the
// dispatch of any control's handler, which has no window to ask.
template <typename Service>
class StandIn {
  public:
    // The service in use.
    static Service& Current() { return *Slot(); }

    // Puts `service` in place while this object lives; scopes nest, and each gives back the
    // one before it when it ends.
    class Scope {
      public:
        explicit Scope(Service& service) : previous_(Slot()) { Slot() = &service; }
        ~Scope() { Slot() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Service* previous_;
    };

  private:
    // The service in use; each service's own source defines it, starting at Qt's.
    static Service*& Slot();
};

}  // namespace sumivex
