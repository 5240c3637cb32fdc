// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt window of the main window's client size,
// built with the same compiler, flags and Qt as the program, and nothing else; with the argument
// "text", the same window showing one line of Japanese text in the desktop's font.
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(779, 484);
    if (text) {
        auto* label = new QLabel(QString::fromUtf8("繰り上がりの指定"), &window);
        label->move(16, 8);
    }
    window.show();
    return QApplication::exec();
}
