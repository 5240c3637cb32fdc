#include "src/ui/paint_box.h"

namespace sumivex {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PaintBox::paintEvent(QPaintEvent*) { FirePaintEvent(onPaint_, this); }

}  // namespace sumivex
