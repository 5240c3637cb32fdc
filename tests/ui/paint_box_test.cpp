// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/paint_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "src/rendering/drawing_surface.h"
#include "tests/support/pane_redraws.h"
#include "tests/support/recording_message_boxes.h"

namespace sumivex {
namespace {

using testing::PaneRedraws;
using testing::RecordingMessageBoxes;

class PaintBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.resize(100, 100);
        box_ = new PaintBox(&window_);
        box_->setGeometry(10, 10, 50, 50);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QApplication::processEvents();
    }

    RecordingMessageBoxes boxes_;
    QWidget window_;
    PaintBox* box_ = nullptr;
};

TEST_F(PaintBoxTest, RunsItsPaintEventOnEveryRepaint) {
    int paints = 0;
    box_->SetOnPaint([&](QObject* sender) {
        EXPECT_EQ(sender, box_);
        ++paints;
    });
    box_->repaint();
    box_->repaint();
    EXPECT_EQ(paints, 2);
}

// A drawing is not kept: a repaint lays the window's background over what was drawn before the
// paint event draws again.
TEST_F(PaintBoxTest, ARepaintStartsFromTheWindowsBackground) {
    box_->SetOnPaint([](QObject*) {});
    {
        PaintBox::Drawing drawing(*box_);
        box_->Canvas().Pen().Color = clBlack;
        box_->Canvas().Rectangle(5, 5, 20, 20);
    }
    ASSERT_EQ(box_->Picture().pixelColor(5, 5), QColor(Qt::black));
    box_->repaint();
    EXPECT_EQ(box_->Picture().pixelColor(5, 5), box_->palette().color(QPalette::Window));
}

TEST_F(PaintBoxTest, TheErrorBoxOfAFailedPaintComesAfterThePaint) {
    bool inPaint = false;
    size_t boxesDuringPaint = 0;
    box_->SetOnPaint([&](QObject*) {
        inPaint = true;
        throw std::runtime_error("描けません");
    });
    box_->repaint();
    boxesDuringPaint = boxes_.boxes.size();
    EXPECT_TRUE(inPaint);
    EXPECT_EQ(boxesDuringPaint, 0u) << "no modal box inside the paint";
    QApplication::processEvents();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    EXPECT_EQ(boxes_.boxes[0].text, "描けません.");
}

// A drawing outside the paint event: the canvas draws into the box's picture while the scope
// lives and refuses to draw once it has ended; the box shows the picture by one paint of its
// own at the end, without running the paint event, which would draw the sheet over again.
TEST_F(PaintBoxTest, ADrawingShowsAtItsEndWithoutThePaintEvent) {
    int paintEvents = 0;
    box_->SetOnPaint([&](QObject*) { ++paintEvents; });
    PaneRedraws redraws(*box_);
    const QColor before = box_->Picture().pixelColor(5, 5);
    {
        PaintBox::Drawing drawing(*box_);
        box_->Canvas().Pen().Color = clBlack;
        box_->Canvas().Rectangle(5, 5, 20, 20);
        EXPECT_TRUE(redraws.pictures.empty()) << "nothing shows before the scope ends";
    }
    EXPECT_EQ(paintEvents, 0);
    ASSERT_EQ(redraws.pictures.size(), 1u);
    EXPECT_EQ(redraws.pictures[0].pixelColor(5, 5), QColor(Qt::black));
    EXPECT_NE(before, QColor(Qt::black));
    EXPECT_THROW(box_->Canvas().Rectangle(0, 0, 4, 4), std::logic_error);
}

// A drawing that ends in an exception still shows what it drew and unbinds the canvas.
TEST_F(PaintBoxTest, ADrawingEndedByAnExceptionShowsWhatItDrew) {
    PaneRedraws redraws(*box_);
    EXPECT_THROW(
        {
            PaintBox::Drawing drawing(*box_);
            box_->Canvas().Pen().Color = clBlack;
            box_->Canvas().Rectangle(2, 2, 10, 10);
            throw std::runtime_error("描けません");
        },
        std::runtime_error);
    ASSERT_EQ(redraws.pictures.size(), 1u);
    EXPECT_EQ(redraws.pictures[0].pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(box_->Canvas().Painter(), nullptr);
    EXPECT_THROW(box_->Canvas().Rectangle(0, 0, 4, 4), std::logic_error);
}

// Inside the paint event, or inside another scope, a scope keeps the painter that is bound
// and shows nothing of its own when it ends.
TEST_F(PaintBoxTest, ADrawingInsideThePaintEventOrAnotherAddsNothing) {
    bool keptInPaint = false;
    box_->SetOnPaint([&](QObject*) {
        QPainter* bound = box_->Canvas().Painter();
        { PaintBox::Drawing inner(*box_); }
        keptInPaint = bound != nullptr && box_->Canvas().Painter() == bound;
    });
    box_->repaint();
    EXPECT_TRUE(keptInPaint);

    box_->SetOnPaint([](QObject*) {});
    PaneRedraws redraws(*box_);
    {
        PaintBox::Drawing outer(*box_);
        QPainter* bound = box_->Canvas().Painter();
        { PaintBox::Drawing inner(*box_); }
        EXPECT_EQ(box_->Canvas().Painter(), bound);
        EXPECT_TRUE(redraws.pictures.empty()) << "the inner scope showed the picture";
    }
    EXPECT_EQ(redraws.pictures.size(), 1u);
}

}  // namespace
}  // namespace sumivex
