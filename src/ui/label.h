// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>

class QPaintEvent;
class QWidget;

namespace sumivex {

// A fixed text at the top left of its place, without margins; it takes no focus and lets the
// mouse through. Lines break at "\n", and also at word ends when `wordWrap` is set. Lines
// without word wrap follow one another at the font's character height, as the places of the
// labels were measured with fonts that have no internal leading.
class Label : public QLabel {
    Q_OBJECT

  public:
    // Makes a label in `parent` showing `text`.
    Label(QWidget* parent, const QString& text, bool wordWrap = false);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sumivex
