// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

#include "src/ui/decoration.h"

class QPaintEvent;

namespace sumivex {

// A picture stretched to fill its place.
class Image : public Decoration {
    Q_OBJECT

  public:
    // Makes an image in `parent` showing the picture at resource path `picture`.
    Image(QWidget* parent, const QString& picture);

    // The picture at its own size.
    const QPixmap& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace sumivex
