// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/bitmap_button.h"

#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QWidget>

#include "src/ui/resource_picture.h"

namespace sumivex {

namespace {

// `picture` in the tones from `dark` (its black) to `light` (its white), by the brightness of
// each pixel; transparency stays.
QPixmap Greyed(const QPixmap& picture, const QColor& dark, const QColor& light) {
    // ARGB32 is not premultiplied, so qGray() sees a translucent pixel's true colour, and each
    // pixel is one QRgb, which the cast below relies on.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Grey 0 gives `from` and 255 gives `to` exactly. From 100 to 200, grey 51 gives 100 + 100 *
    // 51 / 255 = 120; `to` may also be the smaller one.
    const auto tone = [](int from, int to, int grey) { return from + (to - from) * grey / 255; };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] =
                qRgba(tone(dark.red(), light.red(), grey), tone(dark.green(), light.green(), grey),
                      tone(dark.blue(), light.blue(), grey), qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

BitmapButton::BitmapButton(QWidget* parent, const QString& caption, const QString& picture,
                           ButtonKind kind)
    : PushButton(parent, caption),
      kind_(kind),
      picture_(QPixmap::fromImage(ResourcePicture(picture))) {
    setIconSize(QSize(16, 16));
    UpdateIcon();
}

// The greys are fixed into the icon's pixels, so a new palette or style needs the icon made again
// from `picture_`, which stays unchanged.
void BitmapButton::changeEvent(QEvent* event) {
    PushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        UpdateIcon();
}

void BitmapButton::UpdateIcon() {
    // The plain picture serves the enabled states. Adding a pixmap for Disabled keeps Qt from
    // deriving its own greyed one.
    QIcon icon(picture_);
    const QPalette& colours = palette();
    icon.addPixmap(Greyed(picture_, colours.color(QPalette::Disabled, QPalette::ButtonText),
                          colours.color(QPalette::Disabled, QPalette::Button)),
                   QIcon::Disabled);
    setIcon(icon);
}

void BitmapButton::Clicked() {
    if (kind_ == ButtonKind::Close) {
        // window() is the top-level widget around the button, however deeply it is nested.
        window()->close();
        return;
    }
    PushButton::Clicked();
}

}  // namespace sumivex
