// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the tests that draw or print through Qt: fonts, images, QPrinter and QPdfWriter
// need a QGuiApplication, which the offscreen platform provides without a display.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
