// Tests that the main window shows the program's icon: the icon theme's when the theme has one,
// else the picture in data/icons that the program carries in its resources.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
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

const QString kIconName = QStringLiteral("org.sumivex.Sumivex");

// The icon in data/icons, found from this test's source folder.
QString DataIconPath() {
    return QDir::cleanPath(
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../data/icons/org.sumivex.Sumivex.svg"));
}

// The data icon drawn `size` pixels square by Qt's SVG image reader.
QImage DrawnDataIcon(int size) {
    QImageReader reader(DataIconPath());
    reader.setScaledSize(QSize(size, size));
    return reader.read().convertToFormat(QImage::Format_ARGB32);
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

// How many pixels of `image` are exactly `colour`, fully opaque.
int CountColour(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgba()) ++count;
    return count;
}

// Puts the icon theme settings in a state of the test's own: icon themes are looked for only
// in an empty folder, and every setting is put back afterwards.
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

TEST_F(WindowIcon, WithoutAThemeIconTheWindowShowsTheDataIcon) {
    ASSERT_TRUE(QFile::exists(DataIconPath())) << DataIconPath().toStdString();
    ASSERT_TRUE(QIcon::fromTheme(kIconName).availableSizes().isEmpty())
        << "an icon theme still provides the icon";

    TForm1 form;
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        const QImage expected = DrawnDataIcon(size);
        ASSERT_FALSE(expected.isNull()) << "Qt's SVG image plugin (libqt6svg6) is missing";
        ASSERT_NE(expected.pixel(0, 0), expected.pixel(size / 2, size / 2))
            << "the data icon drew as one colour";
        const QImage shown = Drawn(icon, size);
        ASSERT_EQ(shown.width(), size);
        ASSERT_EQ(shown.height(), size);
        EXPECT_LE(LargestDifference(shown, expected), 2);
    }
    // The frame colour of the data icon, unblended where its 4-pixel stroke is drawn full size.
    EXPECT_GT(CountColour(Drawn(icon, 128), QColor(0x5a, 0x4a, 0x8a)), 100);
}

TEST_F(WindowIcon, AThemeIconComesFirst) {
    QImage themed(48, 48, QImage::Format_ARGB32);
    themed.fill(QColor(0, 160, 80));
    MakeTheme(QStringLiteral("sumivex-test"), themed);
    QIcon::setThemeName(QStringLiteral("sumivex-test"));

    TForm1 form;
    const QImage shown = Drawn(form.windowIcon(), 48);
    EXPECT_EQ(LargestDifference(shown, themed), 0);
    EXPECT_EQ(CountColour(shown, QColor(0, 160, 80)), 48 * 48);
}

}  // namespace
}  // namespace sumivex
