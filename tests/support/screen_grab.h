// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace sumivex::testing {

// Takes what the screen shows of the shown `window` into `shot` once the screen shows the
// window as the window paints itself (the server may still show an earlier picture just after
// a change), and tells whether that happened within `timeoutMs`; `shot` then holds the last
// picture taken.
inline bool GrabWhenShown(QWidget& window, QImage& shot, int timeoutMs = 5000) {
    const auto shown = [&] {
        shot = window.screen()->grabWindow(window.winId()).toImage();
        const QImage painted = window.grab().toImage();
        return shot.convertToFormat(QImage::Format_RGB32) ==
               painted.convertToFormat(QImage::Format_RGB32);
    };
    return QTest::qWaitFor(shown, timeoutMs);
}

}  // namespace sumivex::testing
