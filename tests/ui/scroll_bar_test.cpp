#include "src/ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

namespace sumivex {
namespace {

// A margin-like bar (1..70, steps 1 and 10, at 15) in a shown window, recording its changes.
class ScrollBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.resize(200, 50);
        bar_ = new ScrollBar(&window_, 1, 70, 15, 1, 10);
        bar_->setGeometry(10, 10, 75, 16);
        bar_->SetOnChange([this](QObject*) { changes_.push_back(bar_->Position()); });
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
    ScrollBar* bar_ = nullptr;
    std::vector<int> changes_;
};

TEST_F(ScrollBarTest, StartsAtItsPositionWithoutAChange) {
    EXPECT_EQ(bar_->Position(), 15);
    EXPECT_EQ(bar_->minimum(), 1);
    EXPECT_EQ(bar_->maximum(), 70);
    EXPECT_EQ(bar_->singleStep(), 1);
    EXPECT_EQ(bar_->pageStep(), 10);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ScrollBarTest, SetPositionClampsAndReportsOnlyRealChanges) {
    struct Case {
        int set;
        int position;
        bool changed;
    };
    const Case cases[] = {
        {15, 15, false}, {20, 20, true},   {0, 1, true},    {-5, 1, false},
        {71, 70, true},  {999, 70, false}, {70, 70, false}, {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        changes_.clear();
        bar_->SetPosition(c.set);
        EXPECT_EQ(bar_->Position(), c.position);
        EXPECT_EQ(changes_, c.changed ? std::vector<int>{c.position} : std::vector<int>{});
    }
}

TEST_F(ScrollBarTest, ArrowKeysMoveBySmallChangeAndStopAtTheEnds) {
    bar_->setFocus();
    QTest::keyClick(bar_, Qt::Key_Right);
    QTest::keyClick(bar_, Qt::Key_Left);
    QTest::keyClick(bar_, Qt::Key_Left);
    EXPECT_EQ(changes_, (std::vector<int>{16, 15, 14}));
    bar_->SetPosition(70);
    changes_.clear();
    QTest::keyClick(bar_, Qt::Key_Right);
    EXPECT_EQ(bar_->Position(), 70);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ScrollBarTest, PageAndEndKeysMoveByLargeChangeAndToTheEnds) {
    bar_->setFocus();
    QTest::keyClick(bar_, Qt::Key_PageDown);
    QTest::keyClick(bar_, Qt::Key_PageUp);
    QTest::keyClick(bar_, Qt::Key_End);
    QTest::keyClick(bar_, Qt::Key_Home);
    EXPECT_EQ(changes_, (std::vector<int>{25, 15, 70, 1}));
}

TEST_F(ScrollBarTest, TheWheelDownMovesRight) {
    QWheelEvent wheel(QPointF(30, 8), bar_->mapToGlobal(QPointF(30, 8)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar_, &wheel);
    ASSERT_FALSE(changes_.empty());
    EXPECT_GT(bar_->Position(), 15);
}

TEST_F(ScrollBarTest, AClickInTheTrackMovesByLargeChange) {
    QStyleOptionSlider option;
    option.initFrom(bar_);
    option.orientation = Qt::Horizontal;
    option.minimum = bar_->minimum();
    option.maximum = bar_->maximum();
    option.sliderPosition = bar_->Position();
    option.sliderValue = bar_->Position();
    option.singleStep = bar_->singleStep();
    option.pageStep = bar_->pageStep();
    const QRect thumb = bar_->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar_);
    const QRect addPage = bar_->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SC_ScrollBarAddPage, bar_);
    ASSERT_FALSE(addPage.isEmpty());
    ASSERT_GT(addPage.left(), thumb.left());
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, addPage.center());
    EXPECT_EQ(changes_, (std::vector<int>{25}));
}

}  // namespace
}  // namespace sumivex
