// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/display_setup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QtGlobal>
#include <cmath>

namespace sumivex {

namespace {

// `factor` rounded to a whole number of at least 1; an unreadable factor is left to Qt.
QByteArray WholeFactor(const QByteArray& factor) {
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return factor;
    return QByteArray::number(std::max(1.0, std::round(value)), 'f', 0);
}

}  // namespace

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", WholeFactor(qgetenv("QT_SCALE_FACTOR")));
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        // Either "2;1" or "name=2;name=1", one factor a screen.
        QList<QByteArray> screens = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
        for (QByteArray& screen : screens) {
            const qsizetype equals = screen.indexOf('=');
            screen = equals < 0 ? WholeFactor(screen)
                                : screen.left(equals + 1) + WholeFactor(screen.mid(equals + 1));
        }
        qputenv("QT_SCREEN_SCALE_FACTORS", screens.join(';'));
    }
}

}  // namespace sumivex
