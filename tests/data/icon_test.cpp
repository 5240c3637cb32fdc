// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests the icon pictures that the build makes from the drawings in data/icons: every size a
// desktop asks for, each showing the sheet with signs that stand out from the paper.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>

#include "tests/support/contrast.h"

namespace sumivex {
namespace {

using testing::Contrast;

const QColor kPaper(0xff, 0xfd, 0xf4);

// The picture of `size` pixels as the build made it for the icon theme.
QString PicturePath(int size) {
    return QStringLiteral(SUMIVEX_ICON_DIR "/%1x%1/apps/org.sumivex.sumivex.png").arg(size);
}

// How the pixels of a picture divide: opaque paper, dark signs that stand far out from the
// paper (fully inked pixels, not the blur of a stroke thinner than a pixel), and red answer
// digits that stand out from it.
struct Inks {
    double paper = 0;
    double signs = 0;
    double answer = 0;
};

Inks Measure(const QImage& image) {
    int paper = 0, signs = 0, answer = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() != 255) continue;
            const double contrast = Contrast(c, kPaper);
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (contrast < 1.1) ++paper;
            if (contrast >= 7 && spread <= 24) ++signs;
            if (contrast >= 3 && c.red() - c.green() >= 80) ++answer;
        }
    const double area = image.width() * image.height();
    return {paper / area, signs / area, answer / area};
}

TEST(IconTest, EverySizeShowsTheSheetWithReadableSigns) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        QImage image(PicturePath(size));
        ASSERT_FALSE(image.isNull()) << PicturePath(size).toStdString();
        EXPECT_EQ(image.width(), size);
        EXPECT_EQ(image.height(), size);
        EXPECT_TRUE(image.hasAlphaChannel());
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Outside the sheet's rounded corner the icon is transparent.
        EXPECT_LT(image.pixelColor(0, 0).alpha(), 255);
        const Inks inks = Measure(image);
        EXPECT_GE(inks.paper, 0.3);
        // Below these shares, the full drawing at 16 and 24 pixels, the signs are a grey blur.
        EXPECT_GE(inks.signs, 0.015);
        EXPECT_GE(inks.answer, 0.005);
    }
}

TEST(IconTest, TheDrawingsNeedNoFont) {
    for (const char* name : {"org.sumivex.sumivex.svg", "org.sumivex.sumivex-small.svg"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(SUMIVEX_DATA_DIR "/icons/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray drawing = file.readAll();
        EXPECT_TRUE(drawing.contains("<path"));
        EXPECT_FALSE(drawing.contains("<text"));
        EXPECT_FALSE(drawing.contains("font-"));
    }
}

}  // namespace
}  // namespace sumivex
