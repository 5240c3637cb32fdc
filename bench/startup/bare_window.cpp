// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt window of the main window's client size,
// built with the same compiler, flags and Qt as the program, and nothing else; with the argument
// "text", the same window showing one line of Japanese text in each of the program's two faces
// ("ＭＳ 明朝" and "ＭＳ ゴシック", which are IPA Mincho and IPA Gothic here) at the size of its
// controls' text: what any window pays to show those faces.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstring>

namespace {

// The first of `names` that is an installed family: fontconfig names the IPA families in English,
// or in Japanese under a Japanese locale. Asked for by a family it has, Qt finds the face at once;
// a list of families (QFont::setFamilies) costs a sixth more of the start-up.
QString Installed(const QStringList& names) {
    const QStringList families = QFontDatabase::families();
    for (const QString& name : names)
        if (families.contains(name, Qt::CaseInsensitive)) return name;
    return names.first();
}

// A label of `text` at (16, top) in the face `names` name, 13 pixels high.
void AddLine(QWidget& window, const char* text, const QStringList& names, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), &window);
    QFont font(Installed(names));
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
