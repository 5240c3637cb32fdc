#pragma once

#include <QWidget>

#include "src/ui/handler_dispatch.h"

class QPaintEvent;

namespace sumivex {

// A place to draw on: it paints nothing of its own, so the window's background shows through
// it, and runs its paint event whenever the window system asks it to repaint.
class PaintBox : public QWidget {
    Q_OBJECT

  public:
    // Makes a paint box in `parent`.
    explicit PaintBox(QWidget* parent);

    // Sets the handler of the paint event.
    void SetOnPaint(EventHandler handler) { onPaint_ = std::move(handler); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EventHandler onPaint_;
};

}  // namespace sumivex
