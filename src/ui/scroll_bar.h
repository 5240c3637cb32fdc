// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include "src/ui/handler_dispatch.h"

class QKeyEvent;
class QPaintEvent;
class QStyleOptionSlider;
class QWidget;

namespace sumivex {

// A horizontal scroll bar holding a position within its minimum and maximum. A position set
// from code is clamped first; the change event runs only when the position really changes,
// whether from code, the arrows, a click in the track or dragging the thumb. Its thumb is drawn
// in a tone halfway between the button face and the text, so that it stands out from the light
// track in every style, and a bar with the keyboard focus has a frame in the text colour round
// its edge. The style sizes the arrows at 96 dpi, the resolution of the bar's place.
class ScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    // Makes a bar in `parent` with the range `min`..`max`, `position` and the `smallChange`
    // and `largeChange` steps of the arrows and the track.
    ScrollBar(QWidget* parent, int min, int max, int position, int smallChange, int largeChange);

    // The current position.
    int Position() const { return value(); }
    // Sets the position, clamped to the range; runs the change event before returning if the
    // clamped value differs from the position.
    void SetPosition(int position);

    // Sets the handler of the change event.
    void SetOnChange(EventHandler handler) { onChange_ = std::move(handler); }

    // The style option the bar is drawn with.
    QStyleOptionSlider StyleOption() const;
    // Where `part` (the thumb, an arrow, a side of the track) lies now, in the bar's pixels.
    QRect PartRect(QStyle::SubControl part) const;

  protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    EventHandler onChange_;
};

}  // namespace sumivex
