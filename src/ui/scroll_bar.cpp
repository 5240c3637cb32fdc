// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/scroll_bar.h"

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "src/ui/plain_pixels.h"

namespace sumivex {

ScrollBar::ScrollBar(QWidget* parent, int min, int max, int position, int smallChange,
                     int largeChange)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(min, max);
    setSingleStep(smallChange);
    setPageStep(largeChange);
    setValue(position);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, [this] { FireEvent(onChange_, this); });
}

namespace {

// The colour `share` of the way from `from` to `to`.
QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(a + (b - a) * share + 0.5);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

}  // namespace

void ScrollBar::initStyleOption(QStyleOptionSlider* option) const {
    QScrollBar::initStyleOption(option);
    option->fontMetrics = PlainPixelMetrics(font());
}

QStyleOptionSlider ScrollBar::StyleOption() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

QRect ScrollBar::PartRect(QStyle::SubControl part) const {
    const QStyleOptionSlider option = StyleOption();
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    const QStyleOptionSlider option = StyleOption();
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor face = palette().color(group, QPalette::Button);
    const QColor ink = palette().color(group, QPalette::WindowText);
    QPainter painter(this);
    if (thumb.width() >= 3 && thumb.height() >= 3) {
        painter.fillRect(thumb, Mix(face, ink, 0.75));
        painter.fillRect(thumb.adjusted(1, 1, -1, -1), Mix(face, ink, isSliderDown() ? 0.6 : 0.5));
    }
    if (hasFocus()) {
        // The styles draw no focus for a scroll bar: a frame in the text colour round its edge
        // shows it, leaving the track and the thumb as they are.
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt's scroll bar reads the arrows the other way round (its controls are inverted so that
    // the wheel scrolls the natural way); here the right arrow raises the position.
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            return;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            return;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            return;
        case Qt::Key_Home:
            triggerAction(SliderToMinimum);
            return;
        case Qt::Key_End:
            triggerAction(SliderToMaximum);
            return;
        default:
            QScrollBar::keyPressEvent(event);
    }
}

void ScrollBar::SetPosition(int position) {
    const int clamped = std::clamp(position, minimum(), maximum());
    RunSetter([&] { setValue(clamped); });
}

}  // namespace sumivex
