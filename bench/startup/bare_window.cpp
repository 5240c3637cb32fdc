// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt window of the main window's client size,
// built with the same compiler, flags and Qt as the program, and nothing else; with the argument
// "text", the same window showing one line of Japanese text in each of the program's two faces
// ("ＭＳ 明朝" and "ＭＳ ゴシック", which are IPA Mincho and IPA Gothic here) at the size of its
// controls' text: what any window pays to show those faces.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstring>

namespace {

// A label of `text` at (16, top) in the first of `families` that is installed, 13 pixels high.
// The families are named as fontconfig gives them in English and in Japanese, so that Qt finds
// the face at once under either locale.
void AddLine(QWidget& window, const char* text, const QStringList& families, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), &window);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(13);
    label->setFont(font);
    label->move(16, top);
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(779, 484);
    if (text) {
        AddLine(window, "繰り上がりの指定",
                {QStringLiteral("IPAMincho"), QString::fromUtf8("IPA明朝")}, 8);
        AddLine(window, "たし算・ひき算の筆算",
                {QStringLiteral("IPAGothic"), QString::fromUtf8("IPAゴシック")}, 28);
    }
    window.show();
    return QApplication::exec();
}
