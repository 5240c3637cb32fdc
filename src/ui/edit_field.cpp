// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/edit_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace sumivex {

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, &EditField::TextChanged);
}

void EditField::SetText(const QString& text) {
    // The same text again changes nothing, not even the cursor of a field being typed in.
    if (text == this->text()) return;
    RunSetter([&] { setText(text); });
}

void EditField::TextChanged(const QString& text) {
    if (text == lastText_) return;
    lastText_ = text;
    FireEvent(onChange_, this);
}

void EditField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Leaving for another application or for a popup or modal box is no exit: the focus comes
    // back to this field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    if (next == nullptr || next == this || next->window() != window()) return;
    FireEvent(onExit_, this);
}

void EditField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const QPalette& pal = palette();
    const int r = width() - 1;
    const int b = height() - 1;
    // Outer edge: shadow above and left, light below and right; inner edge: dark and midlight.
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(0, 0, r - 1, 0);
    painter.drawLine(0, 0, 0, b - 1);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(1, 1, r - 2, 1);
    painter.drawLine(1, 1, 1, b - 2);
    painter.setPen(pal.color(QPalette::Midlight));
    painter.drawLine(1, b - 1, r - 1, b - 1);
    painter.drawLine(r - 1, 1, r - 1, b - 1);
}

}  // namespace sumivex
