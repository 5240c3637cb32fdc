// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QString>

#include "src/ui/handler_dispatch.h"

class QStyleOptionButton;
class QWidget;

namespace sumivex {

// A push button whose click event runs when it is clicked with the mouse, the keyboard or its
// accelerator. It takes the focus when clicked, so that an edit field's exit event has run
// before the click event. The style sizes its parts at 96 dpi, the resolution of its place.
class PushButton : public QPushButton {
    Q_OBJECT

  public:
    // Makes a button in `parent` with `caption` ("&" marks the accelerator).
    PushButton(QWidget* parent, const QString& caption);

    // Sets the handler of the click event.
    void SetOnClick(EventHandler handler) { onClick_ = std::move(handler); }

    // The style option the button is drawn with.
    QStyleOptionButton StyleOption() const;

  protected:
    // Runs when the button is clicked; the plain button runs its click event.
    virtual void Clicked();
    void initStyleOption(QStyleOptionButton* option) const override;

  private:
    EventHandler onClick_;
};

}  // namespace sumivex
