// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/bitmap_button.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "src/ui/control_fonts.h"

namespace sumivex {
namespace {

// Builds bitmap buttons in small windows and checks their picture, their click and how they look
// when disabled. The click tests send simulated mouse clicks to an exposed window and tell the
// custom kind, which runs its handler, from the close kind, which closes the window instead. The
// fixture finds the picture's pixels by comparing grabs of two buttons that differ only in their
// picture, so both must be in the same state at each comparison. Brightness is judged in greys,
// from 0 for black to 255 for white.
TEST(BitmapButton, ShowsItsPictureAt16By16) {
    QWidget window;
    // Declared after its parent, the button is destroyed first and leaves the window's child list,
    // so the window does not delete it again.
    BitmapButton button(&window, QStringLiteral("Print"), QStringLiteral(":/sumivex/printer.png"));
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    ASSERT_FALSE(button.icon().isNull());
    // With an empty list, value(0) gives an invalid size instead of reading out of range, so an
    // icon without sizes simply fails the comparison.
    EXPECT_EQ(button.icon().availableSizes().value(0), QSize(16, 16));
}

TEST(BitmapButton, TheCustomKindRunsItsClick) {
    QWidget window;
    auto* button =
        new BitmapButton(&window, QStringLiteral("Print"), QStringLiteral(":/sumivex/printer.png"));
    int clicks = 0;
    button->SetOnClick([&](QObject*) { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window.isVisible());
}

TEST(BitmapButton, TheCloseKindClosesItsWindowAndRunsNoClick) {
    QWidget window;
    auto* button = new BitmapButton(&window, QStringLiteral("&Close"),
                                    QStringLiteral(":/sumivex/close.png"), ButtonKind::Close);
    int clicks = 0;
    // The handler is there to be passed over: the count of 0 below means something only because a
    // click could have raised it.
    button->SetOnClick([&](QObject*) { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(clicks, 0);
}

// A print button with the printer picture beside one with a blank picture of the same size, so
// that the pixels where their grabs differ are the picture's.
class BitmapButtonPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The button takes its picture as a path, so the blank one needs a real file; `dir_`
        // removes it at the end of the test.
        const QString blank = dir_.filePath(QStringLiteral("blank.png"));
        QImage clear(16, 16, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        ASSERT_TRUE(clear.save(blank));
        const QString caption = QString::fromUtf8("印刷(問題のみ)");
        printer_ = new BitmapButton(&window_, caption, QStringLiteral(":/sumivex/printer.png"));
        blank_ = new BitmapButton(&window_, caption, blank);
        for (BitmapButton* button : {printer_, blank_}) button->setFont(MinchoFont(16));
        // Both buttons have the same size, caption and font, so equal coordinates show equal
        // content apart from the picture. The first ends at y = 28 and the second starts at 30, so
        // they do not overlap.
        printer_->setGeometry(0, 0, 156, 28);
        blank_->setGeometry(0, 30, 156, 28);
        window_.resize(160, 60);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // The greys of the picture's pixels as drawn on the button.
    std::vector<int> PictureGreys() const {
        const QImage with = printer_->grab().toImage();
        const QImage without = blank_->grab().toImage();
        std::vector<int> greys;
        // A picture pixel whose colour equals the button behind it is not counted, so the list
        // holds only what visibly changes the button.
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    greys.push_back(qGray(with.pixel(x, y)));
        return greys;
    }

    // Both change together: if only one were disabled, its greyed caption would differ as well and
    // be taken for picture pixels.
    void SetEnabled(bool enabled) {
        printer_->setEnabled(enabled);
        blank_->setEnabled(enabled);
    }

    QTemporaryDir dir_;
    // Members are destroyed in reverse order, so the window and the two buttons it owns go before
    // the directory with the blank picture.
    QWidget window_;
    BitmapButton* printer_ = nullptr;
    BitmapButton* blank_ = nullptr;
};

TEST_F(BitmapButtonPictureTest, TheEnabledPictureKeepsItsBlack) {
    const std::vector<int> greys = PictureGreys();
    // Also guards the next line, since min_element on an empty list returns its end, which must
    // not be read.
    ASSERT_GT(greys.size(), 60u) << "the picture is drawn";
    EXPECT_LT(*std::min_element(greys.begin(), greys.end()), 40);
}

TEST_F(BitmapButtonPictureTest, TheDisabledPictureIsNoDarkerThanTheDisabledCaption) {
    SetEnabled(false);
    const std::vector<int> greys = PictureGreys();
    ASSERT_GT(greys.size(), 60u) << "the picture is still drawn";
    const int caption =
        qGray(printer_->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb());
    // Allows a small difference in shade: with a caption grey of 120, a darkest picture pixel of
    // 116 passes and 115 fails.
    EXPECT_GE(*std::min_element(greys.begin(), greys.end()), caption - 4);
    SetEnabled(true);
    const std::vector<int> again = PictureGreys();
    EXPECT_LT(*std::min_element(again.begin(), again.end()), 40) << "enabling brings it back";
}

TEST_F(BitmapButtonPictureTest, TheDisabledPictureFollowsAPaletteChange) {
    QPalette palette = printer_->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(200, 40, 40));
    printer_->setPalette(palette);
    SetEnabled(false);
    // Read from the icon itself and not from grabs, because only `printer_` has the new palette
    // and the two captions would now differ.
    const QImage picture = printer_->icon().pixmap(16, 16, QIcon::Disabled).toImage();
    int reddish = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The new colour itself passes, as 200 is above 40 + 40, while a neutral grey, with
            // red equal to blue, does not. Fully transparent pixels are skipped because their
            // colour is not seen.
            if (c.alpha() > 0 && c.red() > c.blue() + 40) ++reddish;
        }
    EXPECT_GT(reddish, 40) << "the picture's dark parts take the new caption colour";
}

}  // namespace
}  // namespace sumivex
