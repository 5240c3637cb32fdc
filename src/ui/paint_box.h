// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>

#include "src/rendering/painter_surface.h"
#include "src/ui/handler_dispatch.h"

class QEvent;
class QPaintEvent;
class QPainter;
class QResizeEvent;
class QShowEvent;

namespace sumivex {

// A place to draw on. What it shows is held in a picture of its size, but a drawing is not
// kept: whenever the window system asks the box to repaint (shown, uncovered, restored, or a
// part of it updated), the window's background is painted over that part first, the canvas
// gets the box's font and a solid brush, and the paint event draws again, clipped to the part.
// Outside the paint event the canvas draws through a Drawing scope and shows at once.
class PaintBox : public QWidget {
    Q_OBJECT

  public:
    // Makes a paint box in `parent`.
    explicit PaintBox(QWidget* parent);
    ~PaintBox() override;

    // Sets the handler of the paint event.
    void SetOnPaint(EventHandler handler) { onPaint_ = std::move(handler); }

    // The box's one drawing surface for the whole run; it draws only inside the paint event or
    // while a Drawing scope lives.
    PainterSurface& Canvas() { return canvas_; }

    // What the box shows now, in device pixels.
    const QImage& Picture() const { return picture_; }

    // Device pixels per pixel of the box: the window's scale factor, 1 on a plain screen, and a
    // fraction where the window is scaled by one.
    qreal DeviceScale() const;

    // The box's size in device pixels, whole pixels covering it: the size of its picture, and of
    // a drawing that fills the box at the screen's full sharpness.
    QSize DeviceSize() const;
    // `part` of the box in the picture's device pixels, whole pixels covering it.
    QRect DeviceRect(const QRect& part) const;

    // Paints the window's background over the whole box where the canvas draws now (inside a
    // paint event, its region): the last device pixels beyond the sheet's white page on a scaled
    // screen keep nothing of an earlier drawing.
    void Clear();

    // Lets the canvas draw on the box outside the paint event while it lives, and shows what
    // was drawn when it ends, also when it ends by an exception. Inside the paint event, or
    // inside another scope, it adds nothing.
    class Drawing {
      public:
        explicit Drawing(PaintBox& box);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

      private:
        PaintBox& box_;
        std::unique_ptr<QPainter> painter_;  // this scope's own, outside the paint event
    };

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Present();
    // Makes a new empty picture when the box's size or device scale has changed.
    void FitPicture();
    void PrepareCanvas();

    QImage picture_;
    PainterSurface canvas_;
    QPainter* painter_ = nullptr;  // the painter the canvas draws with now, if any
    bool presenting_ = false;
    QObject* watchedWindow_ = nullptr;
    EventHandler onPaint_;
};

}  // namespace sumivex
