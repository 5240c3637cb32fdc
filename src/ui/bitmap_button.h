// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

#include "src/ui/push_button.h"

class QEvent;
class QWidget;

namespace sumivex {

// What a bitmap button does when clicked.
enum class ButtonKind {
    Custom,  // runs its click event
    Close,   // closes its window and runs no click event
};

// A push button with a 16 × 16 picture left of its caption. While disabled the picture is shown
// in the greys of the disabled caption, so that the whole button looks disabled alike.
class BitmapButton : public PushButton {
    Q_OBJECT

  public:
    // Makes a button of `kind` in `parent` with `caption` and the picture at resource path
    // `picture`.
    BitmapButton(QWidget* parent, const QString& caption, const QString& picture,
                 ButtonKind kind = ButtonKind::Custom);

    // The kind given at construction.
    ButtonKind Kind() const { return kind_; }

  protected:
    void Clicked() override;
    void changeEvent(QEvent* event) override;

  private:
    void UpdateIcon();

    ButtonKind kind_;
    QPixmap picture_;
};

}  // namespace sumivex
