#include "src/ui/bitmap_button.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace sumivex {
namespace {

TEST(BitmapButton, ShowsItsPictureAt16By16) {
    QWidget window;
    BitmapButton button(&window, QStringLiteral("Print"), QStringLiteral(":/sumivex/printer.png"));
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    ASSERT_FALSE(button.icon().isNull());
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
    button->SetOnClick([&](QObject*) { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace sumivex
