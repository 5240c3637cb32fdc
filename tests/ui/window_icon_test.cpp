// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that the main window shows the program's icon from the pictures it carries, at every
// size, and that no icon theme is looked up for it.
#include "src/ui/window_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "src/ui/fmain.h"

namespace sumivex {
namespace {

const QString kIconName = QStringLiteral("org.sumivex.sumivex");
// The sizes the window carries; larger ones come from the installed icon theme.
const QList<int> kSizes = {16, 24, 32, 48, 64};

// The picture of `size` pixels that the build made for the icon theme.
QImage BuiltPicture(int size) {
    return QImage(QStringLiteral(SUMIVEX_ICON_DIR "/%1x%1/apps/org.sumivex.sumivex.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// `icon` drawn `size` pixels square on a screen without scaling.
QImage Drawn(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one colour channel or alpha between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// Puts the icon theme settings in a state of the test's own: icon themes are looked for only
// in the test's folder, and every setting is put back afterwards.
class WindowIcon : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(themes_.isValid());
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    }

    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setFallbackSearchPaths(fallbackPaths_);
        QIcon::setThemeName(themeName_);
        QIcon::setFallbackThemeName(fallbackThemeName_);
    }

    // Makes theme `name` in the test's folder with `picture` as the program's 48-pixel icon.
    void MakeTheme(const QString& name, const QImage& picture) {
        QDir root(themes_.path());
        ASSERT_TRUE(root.mkpath(name + QStringLiteral("/48x48/apps")));
        QFile index(root.filePath(name + QStringLiteral("/index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=Test\nDirectories=48x48/apps\n\n"
            "[48x48/apps]\nSize=48\nContext=Applications\nType=Fixed\n");
        index.close();
        ASSERT_TRUE(picture.save(root.filePath(name + "/48x48/apps/" + kIconName + ".png")));
    }

    QTemporaryDir themes_;
    const QStringList searchPaths_ = QIcon::themeSearchPaths();
    const QStringList fallbackPaths_ = QIcon::fallbackSearchPaths();
    const QString themeName_ = QIcon::themeName();
    const QString fallbackThemeName_ = QIcon::fallbackThemeName();
};

TEST_F(WindowIcon, TheWindowShowsTheBuiltPictureOfEverySize) {
    TForm1 form;
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    QList<QSize> sizes;
    for (int size : kSizes) sizes.append(QSize(size, size));
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(available, sizes);
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage expected = BuiltPicture(size);
        ASSERT_EQ(expected.size(), QSize(size, size));
        const QImage shown = Drawn(icon, size);
        ASSERT_EQ(shown.size(), QSize(size, size));
        // Within the rounding of Qt's premultiplied pixmaps.
        EXPECT_LE(LargestDifference(shown, expected), 2);
    }
}

TEST_F(WindowIcon, AThemeIconDoesNotReplaceIt) {
    QImage themed(48, 48, QImage::Format_ARGB32);
    themed.fill(QColor(0, 160, 80));
    MakeTheme(QStringLiteral("sumivex-test"), themed);
    QIcon::setThemeName(QStringLiteral("sumivex-test"));
    ASSERT_FALSE(QIcon::fromTheme(kIconName).isNull()) << "the test's theme is not found";

    TForm1 form;
    EXPECT_LE(LargestDifference(Drawn(form.windowIcon(), 48), BuiltPicture(48)), 2);
    EXPECT_LE(LargestDifference(Drawn(ProgramIcon(), 48), BuiltPicture(48)), 2);
}

}  // namespace
}  // namespace sumivex
