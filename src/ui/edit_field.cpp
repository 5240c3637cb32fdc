// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/edit_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace sumivex {

namespace {

qsizetype CharacterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

// Puts the ASCII digit or sign in place of each full-width one in `text`; each is one UTF-16
// unit for one, so positions in the text stay where they were.
void AsciiDigitsAndSigns(QString& text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            c = QLatin1Char(static_cast<char>('0' + (u - u'０')));
        else if (u == u'－' || u == u'−')
            c = QLatin1Char('-');
        else if (u == u'＋')
            c = QLatin1Char('+');
    }
}

// Holds a field to its limit of whole characters, and in a field for a number turns full-width
// digits and signs into ASCII ones first. An edit past the limit has just put its text
// before the cursor, so the characters over the limit are taken from there: what was put in
// keeps its first characters, as QLineEdit keeps the first units of an insertion.
class CharacterLimit : public QValidator {
  public:
    // Holds to `limit` and converts when `numbers`; the field owns both and may change them.
    CharacterLimit(const int& limit, const bool& numbers, QObject* parent)
        : QValidator(parent), limit_(limit), numbers_(numbers) {}

    State validate(QString& input, int& pos) const override {
        if (numbers_) AsciiDigitsAndSigns(input);
        // No text has more characters than UTF-16 units.
        if (input.size() <= limit_) return Acceptable;
        qsizetype excess = CharacterCount(input) - limit_;
        if (excess <= 0) return Acceptable;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, input);
        finder.setPosition(pos);
        qsizetype start = pos;
        while (excess > 0 && start > 0) {
            start = finder.toPreviousBoundary();
            --excess;
        }
        input.remove(start, pos - start);
        if (excess > 0) input.truncate(EndOfFirst(input, limit_));
        pos = static_cast<int>(std::min(start, input.size()));
        return Acceptable;
    }

    // Where the first `count` characters of `text` end.
    static qsizetype EndOfFirst(const QString& text, qsizetype count) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype end = 0;
        for (; count > 0 && end >= 0 && end < text.size(); --count) end = finder.toNextBoundary();
        return end;
    }

  private:
    const int& limit_;
    const bool& numbers_;
};

}  // namespace

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    // The limit in whole characters is the validator's; QLineEdit's own, in units, is lifted.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    setValidator(new CharacterLimit(maxCharacters_, numbers_, this));
    connect(this, &QLineEdit::textChanged, this, &EditField::TextChanged);
}

void EditField::SetText(const QString& text) {
    // The same text again changes nothing, not even the cursor of a field being typed in.
    if (text == this->text()) return;
    RunSetter([&] { setText(text); });
}

void EditField::TakeNumbers(Qt::InputMethodHints hints) {
    numbers_ = true;
    setInputMethodHints(hints);
    QString current = text();
    AsciiDigitsAndSigns(current);
    SetText(current);
}

void EditField::setMaxLength(int characters) {
    maxCharacters_ = std::max(characters, 0);
    const QString current = text();
    if (CharacterCount(current) > maxCharacters_)
        SetText(current.left(CharacterLimit::EndOfFirst(current, maxCharacters_)));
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
