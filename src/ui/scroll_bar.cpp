#include "src/ui/scroll_bar.h"

#include <QKeyEvent>
#include <algorithm>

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
