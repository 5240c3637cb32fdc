// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace sumivex {

// Paints unwrapped text line by line with a spacing of its own and leaves wrapped text to QLabel;
// the constructor's settings start both at the top left corner.
Label::Label(QWidget* parent, const QString& text, bool wordWrap) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setWordWrap(wordWrap);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Label::paintEvent(QPaintEvent* event) {
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    // pixelSize() is -1 for a font sized in points, and the metrics' height is used then. At 12
    // pixels the baselines are ascent, ascent + 12, ascent + 24.
    const int step = font().pixelSize() > 0 ? font().pixelSize() : metrics.height();
    int baseline = metrics.ascent();
    for (const QString& line : text().split(QLatin1Char('\n'))) {
        painter.drawText(0, baseline, line);
        baseline += step;
    }
}

}  // namespace sumivex
