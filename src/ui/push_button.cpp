// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/push_button.h"

#include <QStyleOptionButton>

#include "src/ui/plain_pixels.h"

namespace sumivex {

// Turns Qt's clicked signal into the virtual Clicked(), which fires the stored handler, and gives
// painting and StyleOption() the same plain-pixel font metrics.
PushButton::PushButton(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Otherwise Enter could press this button inside a QDialog, where Qt makes buttons
    // auto-default.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Clicked(); });
}

void PushButton::Clicked() { FireEvent(onClick_, this); }

QStyleOptionButton PushButton::StyleOption() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return option;
}

void PushButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    // Set after the base call, which fills in fontMetrics itself.
    option->fontMetrics = PlainPixelMetrics(font());
}

}  // namespace sumivex
