#include "src/ui/scroll_bar.h"

#include <algorithm>

namespace sumivex {

ScrollBar::ScrollBar(QWidget* parent, int min, int max, int position, int smallChange,
                     int largeChange)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(min, max);
    setSingleStep(smallChange);
    setPageStep(largeChange);
    setValue(position);
    // Qt inverts the keys of a scroll bar by default; the right arrow must raise the position.
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, [this] { FireEvent(onChange_, this); });
}

void ScrollBar::SetPosition(int position) {
    const int clamped = std::clamp(position, minimum(), maximum());
    RunSetter([&] { setValue(clamped); });
}

}  // namespace sumivex
