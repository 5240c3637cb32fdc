#include "src/ui/bitmap_button.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QWidget>

namespace sumivex {

BitmapButton::BitmapButton(QWidget* parent, const QString& caption, const QString& picture,
                           ButtonKind kind)
    : PushButton(parent, caption), kind_(kind) {
    setIcon(QIcon(QPixmap(picture)));
    setIconSize(QSize(16, 16));
}

void BitmapButton::Clicked() {
    if (kind_ == ButtonKind::Close) {
        window()->close();
        return;
    }
    PushButton::Clicked();
}

}  // namespace sumivex
