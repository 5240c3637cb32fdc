// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/paint_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "tests/support/recording_message_boxes.h"

namespace sumivex {
namespace {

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
    EXPECT_FALSE(box_->autoFillBackground()) << "the window's background shows through";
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

}  // namespace
}  // namespace sumivex
