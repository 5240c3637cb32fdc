// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/contrast.h"

namespace sumivex {
namespace {

using testing::Contrast;
using testing::Luminance;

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
    const QRect thumb = bar_->PartRect(QStyle::SC_ScrollBarSlider);
    const QRect addPage = bar_->PartRect(QStyle::SC_ScrollBarAddPage);
    ASSERT_FALSE(addPage.isEmpty());
    ASSERT_GT(addPage.left(), thumb.left());
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, addPage.center());
    EXPECT_EQ(changes_, (std::vector<int>{25}));
}

// The thumb was white on a light grey track; it must stand out as clearly as the contrast asked
// of controls (3:1), wherever it lies and on the track on either side of it.
TEST_F(ScrollBarTest, TheThumbStandsOutClearlyFromTheTrack) {
    for (int position : {1, 15, 40, 70}) {
        SCOPED_TRACE(position);
        bar_->SetPosition(position);
        const QImage shot = bar_->grab().toImage();
        const QRect thumb = bar_->PartRect(QStyle::SC_ScrollBarSlider);
        ASSERT_GT(thumb.width(), 4);
        const QColor face = shot.pixelColor(thumb.center());
        const QColor edge = shot.pixelColor(thumb.left(), thumb.center().y());
        int tracks = 0;
        for (QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
            const QRect track = bar_->PartRect(page);
            if (track.width() < 3) continue;
            ++tracks;
            const QColor ground = shot.pixelColor(track.center());
            EXPECT_GE(Contrast(face, ground), 3.0)
                << qPrintable(face.name()) << " on " << qPrintable(ground.name());
            EXPECT_GE(Contrast(edge, ground), 3.0);
        }
        EXPECT_GE(tracks, 1);
    }
}

// Pressing the thumb darkens it, so that the drag shows.
TEST_F(ScrollBarTest, AThumbHeldDownIsDarker) {
    const QRect thumb = bar_->PartRect(QStyle::SC_ScrollBarSlider);
    const QColor before = bar_->grab().toImage().pixelColor(thumb.center());
    QTest::mousePress(bar_, Qt::LeftButton, Qt::NoModifier, thumb.center());
    ASSERT_TRUE(bar_->isSliderDown());
    const QColor held = bar_->grab().toImage().pixelColor(thumb.center());
    QTest::mouseRelease(bar_, Qt::LeftButton, Qt::NoModifier, thumb.center());
    EXPECT_LT(Luminance(held), Luminance(before));
    EXPECT_TRUE(changes_.empty()) << "pressing without moving changes nothing";
}

// The styles draw no focus for a scroll bar; a bar with the keyboard focus shows a frame round
// its edge that stands out as clearly as the contrast asked of controls, leaves the track and
// the thumb as they are, and goes when the focus does.
TEST_F(ScrollBarTest, TheKeyboardFocusShowsAsAFrameRoundTheBar) {
    auto* other = new QLineEdit(&window_);
    other->setGeometry(100, 10, 60, 20);
    other->show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    other->setFocus(Qt::TabFocusReason);
    const QImage plain = bar_->grab().toImage();
    bar_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar_->hasFocus());
    const QImage focused = bar_->grab().toImage();
    ASSERT_EQ(focused.size(), plain.size());

    const QRect edge = focused.rect();
    const auto standsOut = [&](int x, int y) {
        return Contrast(focused.pixelColor(x, y), plain.pixelColor(x, y)) >= 3.0;
    };
    // Every pixel of the edge, over the arrows and along the track; the thumb, dark already,
    // reaches the edge and darkens no further.
    const QRect thumb = bar_->PartRect(QStyle::SC_ScrollBarSlider).adjusted(-1, 0, 1, 0);
    int along = 0;
    for (int x = edge.left(); x <= edge.right(); ++x) {
        if (x >= thumb.left() && x <= thumb.right()) continue;
        ++along;
        EXPECT_TRUE(standsOut(x, edge.top())) << x;
        EXPECT_TRUE(standsOut(x, edge.bottom())) << x;
    }
    EXPECT_GE(along, edge.width() / 2);
    for (int y = edge.top(); y <= edge.bottom(); ++y) {
        EXPECT_TRUE(standsOut(edge.left(), y)) << y;
        EXPECT_TRUE(standsOut(edge.right(), y)) << y;
    }
    // Inside the edge nothing changes: the thumb and the track are drawn as without the focus.
    EXPECT_EQ(focused.copy(edge.adjusted(1, 1, -1, -1)), plain.copy(edge.adjusted(1, 1, -1, -1)));

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar_->grab().toImage(), plain) << "the frame goes with the focus";
}

}  // namespace
}  // namespace sumivex
