// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the widget tests: the offscreen platform unless another is asked for, and one
// QApplication for all tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>
#include <memory>

#include "src/ui/display_setup.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    const std::unique_ptr<QApplication> app = sumivex::MakeApplication(argc, argv);
    return RUN_ALL_TESTS();
}
