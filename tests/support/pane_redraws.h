// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <vector>

#include "src/ui/paint_box.h"

namespace sumivex::testing {

// Counts the paints of the pane and keeps what the pane's picture held at each. Every drawing
// of the sheet outside a paint shows itself through exactly one synchronous paint, and no
// other paint reaches the pane while a test only types and clicks, so this counts the redraws.
class PaneRedraws : public QObject {
  public:
    explicit PaneRedraws(PaintBox& pane) : pane_(pane) { pane_.installEventFilter(this); }
    ~PaneRedraws() override { pane_.removeEventFilter(this); }

    std::vector<QImage> pictures;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &pane_ && event->type() == QEvent::Paint)
            pictures.push_back(pane_.Picture().convertToFormat(QImage::Format_RGB32));
        return false;
    }

  private:
    PaintBox& pane_;
};

}  // namespace sumivex::testing
