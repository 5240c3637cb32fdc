// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QString>

#include "src/ui/handler_dispatch.h"

class QFocusEvent;
class QPaintEvent;
class QWidget;

namespace sumivex {

// A one-line edit field. Its change event runs whenever its text really changes, from typing
// or from SetText, and not when the same text is set again; its exit event runs when the focus
// leaves it for another control of the same window. Its length limit counts whole characters
// (graphemes), not UTF-16 units as QLineEdit's does. It draws the sunken two-pixel edge itself,
// so that a field only 14 pixels wide still has room for its digit.
class EditField : public QLineEdit {
    Q_OBJECT

  public:
    // Makes an empty field in `parent`.
    explicit EditField(QWidget* parent);

    // The current text.
    QString Text() const { return text(); }
    // Sets the text; runs the change event before returning if `text` differs from the text.
    // The same text again leaves the field as it is, its cursor and selection included.
    void SetText(const QString& text);

    // The most characters the field holds; 32767 unless set. A character is what shows as one:
    // an emoji, a letter with its combining marks, a surrogate pair.
    int maxLength() const { return maxCharacters_; }
    // Sets the most characters the field holds, cutting a longer text down to its first ones.
    // Typing or pasting past the limit keeps the first whole characters of what was put in.
    // These hide QLineEdit's limit of the same name, which counts UTF-16 units and so would
    // cut a character outside the Basic Multilingual Plane in half.
    void setMaxLength(int characters);

    // Makes the field one for a number, as Japanese applications make theirs: the full-width
    // digits and signs (０–９, －, ＋, and the minus sign −) that a Japanese input method types
    // or a paste brings become the ASCII ones as they come in, and the input method is told
    // `hints` (such as Qt::ImhDigitsOnly), so that it can offer digits rather than kana.
    void TakeNumbers(Qt::InputMethodHints hints);

    // Sets the handler of the change event.
    void SetOnChange(EventHandler handler) { onChange_ = std::move(handler); }
    // Sets the handler of the exit event.
    void SetOnExit(EventHandler handler) { onExit_ = std::move(handler); }

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void TextChanged(const QString& text);

    int maxCharacters_ = 32767;
    bool numbers_ = false;
    QString lastText_;
    EventHandler onChange_;
    EventHandler onExit_;
};

}  // namespace sumivex
