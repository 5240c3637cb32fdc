// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>

class QObject;

namespace sumivex {

// A handler of one control event; `sender` is the control that raised the event.
using EventHandler = std::function<void(QObject* sender)>;

// Runs `handler` for an event raised by `sender`; an empty handler does nothing. This is the
// one place every event handler of the window passes through: an exception that leaves a
// handler of an event the window system delivered is shown in the error box and the event
// loop goes on, while one that leaves a handler run by a control setter (see RunSetter)
// travels on to the code that called the setter.
void FireEvent(const EventHandler& handler, QObject* sender);

// Runs `handler` for a paint event of `sender`, as FireEvent does, except that the error box of
// an exception is shown once the paint event is over: a modal box cannot run inside a paint.
// While such a box waits or is open, the failures of further paints show no box of their own.
void FirePaintEvent(const EventHandler& handler, QObject* sender);

// Sees the handlers that FireEvent and FirePaintEvent run, as a trace of the window's events.
class DispatchObserver {
  public:
    virtual ~DispatchObserver() = default;
    // Called just before a handler runs for an event of `sender`; never for an empty handler.
    virtual void HandlerStarting(QObject* sender) = 0;
};

// Makes `observer` (none when null) see every handler run from now on, and returns the observer
// it replaces so that the caller can put that one back.
DispatchObserver* SetDispatchObserver(DispatchObserver* observer);

namespace detail {

// The one dispatch behind FireEvent and FirePaintEvent; `afterEvent` defers the error box.
void Dispatch(const EventHandler& handler, QObject* sender, bool afterEvent);

// Marks a control setter in progress, so that FireEvent keeps an exception of a handler that
// the setter runs and hands it back here, after Qt's own frames have been left.
class SetterScope {
  public:
    SetterScope();
    ~SetterScope();
    SetterScope(const SetterScope&) = delete;
    SetterScope& operator=(const SetterScope&) = delete;
    // Rethrows the first exception a handler run inside this scope raised, if any.
    void RethrowPending();

  private:
    std::exception_ptr pending_;
    friend void Dispatch(const EventHandler&, QObject*, bool);
};

}  // namespace detail

// Runs `setter`, a call into Qt that may raise control events synchronously (setting a text or
// a position); an exception from a handler it runs is rethrown once `setter` has returned.
template <typename Setter>
void RunSetter(Setter&& setter) {
    detail::SetterScope scope;
    setter();
    scope.RethrowPending();
}

}  // namespace sumivex
