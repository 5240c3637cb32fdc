// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt window of the main window's client size,
// built with the same compiler, flags and Qt as the program, and nothing else; with the argument
// "text", the same window showing one line of Japanese text in each of the program's two faces
// ("ＭＳ 明朝" and "ＭＳ ゴシック", which are IPA Mincho and IPA Gothic here) at the size of its
// controls' text: what any window pays to show those faces. With "captions", the same window
// showing each distinct caption of the main window once, in the face and at the pixel size the
// window shows it in, as plain labels: what the window's text alone costs, without its controls.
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

const QStringList kMincho = {QStringLiteral("IPAMincho"), QString::fromUtf8("IPA明朝")};
const QStringList kGothic = {QStringLiteral("IPAGothic"), QString::fromUtf8("IPAゴシック")};

// A label of `text` at (left, top) in the face `names` name, `pixels` high.
void AddLine(QWidget& window, const char* text, const QStringList& names, int left, int top,
             int pixels = 13) {
    auto* label = new QLabel(QString::fromUtf8(text), &window);
    QFont font(Installed(names));
    font.setPixelSize(pixels);
    label->setFont(font);
    label->move(left, top);
}

// The main window's captions, each once, by face and pixel size: its labels, the items and
// titles of its radio groups, its buttons, and the texts of its fields.
void AddCaptions(QWidget& window) {
    const struct {
        const QStringList& face;
        int pixels;
        const char* text;
    } captions[] = {
        {kMincho, 13, "Sumivex　筆算れんしゅうプリント"},
        {kMincho, 13, "たし算・ひき算の筆算の問題を作ります"},
        {kMincho, 13, "ﾌﾟﾚﾋﾞｭｰ画面↓"},
        {kMincho, 12, "繰り上がり"},
        {kMincho, 12, "繰り下がり"},
        {kMincho, 12, "　　の指定→"},
        {kMincho, 13, "あり なし 混合"},
        {kMincho, 13, "記号 ＋ －"},
        {kMincho, 13, "問題数 ３段３列 ４段３列 ５段３列 ６段３列"},
        {kMincho, 13, "ﾌﾟﾘﾝﾄ 番号"},
        {kMincho, 13, "問題形式 筆算 式 枠"},
        {kMincho, 13, "～"},
        {kMincho, 15, "～ 0 1"},
        {kMincho, 16, "印刷の設定 ﾌﾟﾚﾋﾞｭｰ 印刷(問題のみ) 印刷(解答付き) 終了(C)"},
        {kGothic, 13, "左余白 枠線の太さ 15 1"},
    };
    int top = 4;
    for (const auto& caption : captions) {
        AddLine(window, caption.text, caption.face, 16, top, caption.pixels);
        top += caption.pixels + 6;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    const bool captions = argc > 1 && std::strcmp(argv[1], "captions") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(779, 484);
    if (text) {
        AddLine(window, "繰り上がりの指定", kMincho, 16, 8);
        AddLine(window, "たし算・ひき算の筆算", kGothic, 16, 28);
    }
    if (captions) AddCaptions(window);
    window.show();
    return QApplication::exec();
}
