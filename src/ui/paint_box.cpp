// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/paint_box.h"

#include <QEvent>
#include <QExposeEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSizeF>
#include <QWindow>
#include <algorithm>

namespace sumivex {

namespace {

// Draws into an off-screen picture in device pixels and copies that to the screen. A paint from
// the window system clears the region, runs the handler and then copies; a Drawing scope draws
// first, and the repaint it ends with only copies. Both routes share painter_, which is non-null
// while the canvas may draw, so a nested route finds it set and opens no second painter on the
// picture.
Color ToColor(const QColor& colour) {
    return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
            static_cast<uint8_t>(colour.blue())};
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Everything the box shows comes from its picture, which the paint event fills.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitPicture();
}

PaintBox::~PaintBox() { canvas_.SetPainter(nullptr); }

qreal PaintBox::DeviceScale() const { return std::max(qreal(1), devicePixelRatioF()); }

QSize PaintBox::DeviceSize() const { return DeviceRect(rect()).size().expandedTo(QSize(1, 1)); }

QRect PaintBox::DeviceRect(const QRect& part) const {
    const qreal scale = DeviceScale();
    // Rounds outwards: at scale 1.25 a part at x 1, 3 wide, spans 1.25 to 5 and becomes x 1, 4
    // wide.
    return QRectF(QPointF(part.topLeft()) * scale, QSizeF(part.size()) * scale).toAlignedRect();
}

void PaintBox::FitPicture() {
    const QSize wanted = DeviceSize();
    if (picture_.size() == wanted) return;
    picture_ = QImage(wanted, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Window));
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitPicture();
}

void PaintBox::PrepareCanvas() {
    const QFont font = this->font();
    canvas_.Font().Name = font.family().toStdString();
    // The picture is drawn in device pixels, so the height is scaled here: 16 at scale 1.5 gives
    // 24.
    canvas_.Font().Height = qRound(QFontMetrics(font).height() * DeviceScale());
    canvas_.Font().Style = FontStyle::Plain;
    canvas_.Brush().Style = BrushStyle::Solid;
}

void PaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWindow* window = this->window()->windowHandle();
    // The native window can be missing or differ from the last one, so the filter moves only when
    // a new window is found.
    if (window != nullptr && window != watchedWindow_) {
        if (watchedWindow_ != nullptr) watchedWindow_->removeEventFilter(this);
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
}

bool PaintBox::eventFilter(QObject* watched, QEvent* event) {
    // Qt shows an uncovered part of a window from its back buffer without painting it again;
    // a drawing on the box is not kept, so the uncovered part of the box is repainted.
    if (watched == watchedWindow_ && event->type() == QEvent::Expose && isVisible()) {
        // The exposed part is the one fact needed; Qt 6 keeps it only on the deprecated call.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        const QRegion mine = exposed.translated(-mapTo(window(), QPoint(0, 0))) & rect();
        // The region is in the box's own coordinates by now: with the box at x 100, an exposure at
        // x 120 starts at 20.
        if (!mine.isEmpty()) update(mine);
    }
    return QWidget::eventFilter(watched, event);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    const QRegion region = event->region() & rect();
    // While presenting, the picture already holds the finished drawing, and running the handler
    // would paint over it.
    if (!presenting_ && painter_ == nullptr) {
        FitPicture();
        QPainter painter(&picture_);
        QRegion deviceRegion;
        for (const QRect& part : region) deviceRegion += DeviceRect(part);
        painter.setClipRegion(deviceRegion);
        painter.fillRect(picture_.rect(), palette().color(QPalette::Window));
        PrepareCanvas();
        canvas_.SetTextColor(ToColor(palette().color(QPalette::WindowText)));
        canvas_.SetPainter(&painter);
        painter_ = &painter;
        FirePaintEvent(onPaint_, this);
        painter_ = nullptr;
        canvas_.SetPainter(nullptr);
    }
    // Each device pixel of the picture lands on one device pixel of the screen.
    QPainter screen(this);
    const qreal scale = DeviceScale();
    for (const QRect& part : region) {
        const QRect source = DeviceRect(part);
        // The screen painter counts in the box's pixels, so the target is divided back: device x
        // 1, 4 wide, at scale 1.25 goes to x 0.8, 3.2 wide.
        screen.drawImage(QRectF(QPointF(source.topLeft()) / scale, QSizeF(source.size()) / scale),
                         picture_, QRectF(source));
    }
}

void PaintBox::Clear() {
    if (painter_ != nullptr) painter_->fillRect(picture_.rect(), palette().color(QPalette::Window));
}

void PaintBox::Present() {
    presenting_ = true;
    // repaint() paints before it returns, while the flag is set; a queued update() would come
    // after the reset and run the handler over the drawing.
    repaint();
    presenting_ = false;
}

PaintBox::Drawing::Drawing(PaintBox& box) : box_(box) {
    // Leaves this scope's own painter_ empty, which tells the destructor that the outer painter is
    // not its to end.
    if (box_.painter_ != nullptr) return;
    box_.FitPicture();
    box_.canvas_.SetTextColor(ToColor(box_.palette().color(QPalette::WindowText)));
    painter_ = std::make_unique<QPainter>(&box_.picture_);
    box_.painter_ = painter_.get();
    box_.canvas_.SetPainter(box_.painter_);
}

PaintBox::Drawing::~Drawing() {
    if (!painter_) return;
    box_.canvas_.SetPainter(nullptr);
    box_.painter_ = nullptr;
    // The painter must have finished with the picture before Present copies it, and box_.painter_
    // must no longer point to it.
    painter_.reset();
    box_.Present();
}

}  // namespace sumivex
