// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace sumivex::testing {

// What the box on screen looked like before the test closed it with its button.
struct SeenBox {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons;
    bool modal = false;
    QPoint centre;
    // The label that shows the text: its format and what it holds.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    // The box with its frame, and the part of its screen that windows may take.
    QRect frame;
    QRect available;
    // The first button on the screen, and whether a click at its middle reaches it.
    QRect button;
    bool buttonUnderItsMiddle = false;
    // The box as it draws itself.
    QImage picture;
    // Whether a mouse click on the first button closed the box.
    bool closedByClick = false;
};

// Shows a box through `show` and reads it once it is on screen, then clicks its first button.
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
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.format = label->textFormat();
            seen.shown = label->text();
        }
        seen.frame = box->frameGeometry();
        if (const QScreen* screen = box->screen()) seen.available = screen->availableGeometry();
        seen.picture = box->grab().toImage();
        QAbstractButton* first = box->buttons().value(0);
        if (first == nullptr) {
            box->done(0);
            return;
        }
        const QPoint middle = first->mapToGlobal(first->rect().center());
        seen.button = QRect(first->mapToGlobal(QPoint(0, 0)), first->size());
        seen.buttonUnderItsMiddle = QApplication::widgetAt(middle) == first;
        QTest::mouseClick(first, Qt::LeftButton);
        seen.closedByClick = !box->isVisible();
        if (!seen.closedByClick) first->click();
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

}  // namespace sumivex::testing
