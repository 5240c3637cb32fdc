// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace sumivex {

// What the box on screen looked like before the test closed it with its button.
struct SeenBox {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons;
    bool modal = false;
    QPoint centre;
};

// Shows a box through `show` and reads it once it is on screen, then presses its button.
inline SeenBox ShowAndRead(const std::function<void()>& show) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        seen.found = true;
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        seen.modal = box->isModal();
        seen.centre = box->frameGeometry().center();
        box->buttons().value(0)->click();
    });
    // Closes a box that was never read, so that `show` returns; owned here so that it cannot
    // fire into a later caller's box.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    giveUp.start(5000);
    poll.start();
    show();
    return seen;
}

}  // namespace sumivex
