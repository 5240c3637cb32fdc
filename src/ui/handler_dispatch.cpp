// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/handler_dispatch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/sheet_recipe.h"
#include "src/ui/edit_field.h"
#include "src/ui/error_box_text.h"
#include "src/ui/message_boxes.h"

namespace sumivex {

namespace {

// The innermost frames of the running handlers and setters; a null entry is a handler.
std::vector<detail::SetterScope*>& Frames() {
    static std::vector<detail::SetterScope*> frames;
    return frames;
}

// Global, not passed in: every handler of every control passes through the free functions
// above, which have no window to ask.
DispatchObserver* g_observer = nullptr;

// Whether the error box of a failed paint is waiting to be shown or on screen. A modal box makes
// the window repaint, and a paint that fails once fails again, so further failures are not
// queued until the box is closed.
bool g_paintBoxPending = false;

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "予期しないエラーが発生しました";
    }
}

// The text of a field that `error` refuses (not a whole number, not a digit), if it is such.
std::optional<QString> RefusedText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConvertError& e) {
        return QString::fromStdString(e.text());
    } catch (const DigitRangeError& e) {
        return QString::fromStdString(e.text());
    } catch (...) {
        return std::nullopt;
    }
}

// Once the box about a refused text is closed, takes the user to the field of `sender`'s window
// that holds it, with the text selected for typing over: the box cannot say which field it
// means, since the window has many.
void PointAtRefusedField(const std::exception_ptr& error, QObject* sender) {
    const std::optional<QString> text = RefusedText(error);
    if (!text) return;
    auto* widget = qobject_cast<QWidget*>(sender);
    QWidget* window = widget != nullptr ? widget->window() : QApplication::activeWindow();
    if (window == nullptr) return;
    // The first such field in the order the Tab key goes through them.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        auto* field = qobject_cast<EditField*>(w);
        if (field == nullptr || field->Text() != *text || !field->isEnabled()) continue;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
}

// Keeps a handler's frame on the stack while it runs, so that an event delivered by a modal
// loop inside the handler is shown in the error box and not mistaken for a setter's.
class HandlerFrame {
  public:
    HandlerFrame() { Frames().push_back(nullptr); }
    ~HandlerFrame() { Frames().pop_back(); }
    HandlerFrame(const HandlerFrame&) = delete;
    HandlerFrame& operator=(const HandlerFrame&) = delete;
};

}  // namespace

namespace detail {

SetterScope::SetterScope() { Frames().push_back(this); }

SetterScope::~SetterScope() { Frames().pop_back(); }

void SetterScope::RethrowPending() {
    if (pending_) {
        std::exception_ptr error = pending_;
        pending_ = nullptr;
        std::rethrow_exception(error);
    }
}

void Dispatch(const EventHandler& handler, QObject* sender, bool afterEvent) {
    if (!handler) return;
    if (g_observer != nullptr) g_observer->HandlerStarting(sender);
    detail::SetterScope* setter = Frames().empty() ? nullptr : Frames().back();
    std::exception_ptr error;
    {
        HandlerFrame frame;
        try {
            handler(sender);
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (!error) return;
    if (setter != nullptr) {
        if (!setter->pending_) setter->pending_ = error;
        return;
    }
    std::string text = ErrorBoxText(MessageOf(error));
    std::string title = QCoreApplication::applicationName().toStdString();
    if (!afterEvent) {
        CurrentMessageBoxes().ShowError(text, title);
        PointAtRefusedField(error, sender);
        return;
    }
    if (g_paintBoxPending) return;
    g_paintBoxPending = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text = std::move(text), title = std::move(title)] {
            struct Done {
                ~Done() { g_paintBoxPending = false; }
            } done;
            CurrentMessageBoxes().ShowError(text, title);
        },
        Qt::QueuedConnection);
}

}  // namespace detail

void FireEvent(const EventHandler& handler, QObject* sender) {
    detail::Dispatch(handler, sender, false);
}

void FirePaintEvent(const EventHandler& handler, QObject* sender) {
    detail::Dispatch(handler, sender, true);
}

DispatchObserver* SetDispatchObserver(DispatchObserver* observer) {
    DispatchObserver* previous = g_observer;
    g_observer = observer;
    return previous;
}

}  // namespace sumivex
