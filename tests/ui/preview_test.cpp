// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The preview through the real window: its buttons, the pane as it shows on screen, and its
// repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "src/generation/sheet_generation.h"
#include "src/rendering/painter_surface.h"
#include "src/rendering/sheet_layout.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/window_choices.h"
#include "tests/support/recording_message_boxes.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;

// The window's background alone, where nothing is drawn, in the pane's device pixels.
QImage Background(const TForm1& form) {
    QImage image(form.PaintBox1->DeviceSize(), QImage::Format_RGB32);
    image.fill(form.palette().color(QPalette::Window));
    return image;
}

// The sheet as the pane must show it: drawn on its own with the window's state and choices at
// one pane pixel per sheet unit over the window's background, in the pane's device pixels.
QImage ExpectedSheet(const TForm1& form, SheetState state, bool answers) {
    QImage image = Background(form);
    QPainter painter(&image);
    PainterSurface surface(&painter);
    state.ShowAnswers = answers ? 1 : 0;
    MakePrint(surface, image.width(), image.height(), form.Choices(), state);
    return image;
}

class PreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        QApplication::processEvents();
    }

    // What the screen shows of the pane now, in device pixels.
    QImage Shown() const {
        const QImage window = form_->screen()->grabWindow(form_->winId()).toImage();
        const qreal scale = form_->PaintBox1->DeviceScale();
        const QPointF at = QPointF(form_->PaintBox1->mapTo(form_.get(), QPoint(0, 0))) * scale;
        QImage pane = window.copy(QRect(at.toPoint(), form_->PaintBox1->DeviceSize()))
                          .convertToFormat(QImage::Format_RGB32);
        pane.setDevicePixelRatio(1);
        return pane;
    }

    void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Bounds that allow 100 distinct additions of two one-digit numbers.
    void AllowManyProblems() {
        form_->PreI2->SetText(QStringLiteral("9"));
        form_->BackI2->SetText(QStringLiteral("9"));
    }

    bool PrintingEnabled() const {
        return form_->PrintOutBtn->isEnabled() && form_->BitBtn2->isEnabled();
    }

    RecordingMessageBoxes boxes_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(PreviewTest, TheStartUpDefaultsWarnAndDrawNothingUntilTheNextRepaint) {
    Click(form_->PreViewBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "warning");
    EXPECT_EQ(boxes_.boxes[0].text, kShortfallText);
    EXPECT_EQ(boxes_.beeps, 1);
    EXPECT_EQ(form_->State().ProblemCount, 1);
    EXPECT_EQ(Shown(), Background(*form_)) << "nothing is drawn at once";
    EXPECT_FALSE(form_->PrintOutBtn->isEnabled());
    EXPECT_FALSE(form_->BitBtn2->isEnabled());

    // A repaint of a part, as where a box covered the pane, draws the sheet in that part only:
    // the white page with its heading, and no problem row.
    const QRect part(0, 0, 200, 120);
    form_->PaintBox1->repaint(part);
    const QImage sheet = ExpectedSheet(*form_, form_->State(), true);
    const QImage shown = Shown();
    const QRect devicePart = form_->PaintBox1->DeviceRect(part);
    const QRect rest = form_->PaintBox1->DeviceRect(QRect(0, 120, kPaneWidth, kPaneHeight - 120));
    EXPECT_EQ(shown.copy(devicePart), sheet.copy(devicePart));
    EXPECT_EQ(shown.copy(rest), Background(*form_).copy(rest));
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), sheet);
    EXPECT_EQ(sheet, ExpectedSheet(*form_, form_->State(), false)) << "no row, so no answer";
    EXPECT_NE(sheet, Background(*form_)) << "the white page and heading are drawn";
    EXPECT_EQ(form_->State().ShowAnswers, 0);
}

TEST_F(PreviewTest, ANinePreviewShowsTheSheetWithAnswersAndEnablesPrinting) {
    AllowManyProblems();
    Click(form_->PreViewBtn);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(form_->State().ProblemCount, 9);
    EXPECT_TRUE(PrintingEnabled());
    EXPECT_EQ(form_->State().ShowAnswers, 0);
    const QImage shown = Shown();
    EXPECT_EQ(shown, ExpectedSheet(*form_, form_->State(), true));
    EXPECT_NE(shown, ExpectedSheet(*form_, form_->State(), false)) << "the answers show";
    EXPECT_EQ(form_->PaintBox1->Picture().convertToFormat(QImage::Format_RGB32), shown);
}

TEST_F(PreviewTest, AFewProblemPreviewKeepsThePaneUntilItsRepaintAndPrintingStaysOn) {
    struct Case {
        const char* name;
        const char* first2;   // PreI2
        const char* second2;  // BackI2
        int ones;             // item of KuriI
        int count;            // problems the generation ends with
    };
    const Case cases[] = {
        {"two problems possible", "0", "1", 2, 2},
        {"three problems possible: one row, still too few", "0", "2", 2, 3},
        {"no place can carry: the last problem failed", "4", "4", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_->PrnNum->SetText(QStringLiteral("1"));
        form_->KuriI->SetItemIndex(2);
        AllowManyProblems();
        Click(form_->PreViewBtn);
        ASSERT_TRUE(PrintingEnabled());
        const QImage before = Shown();

        form_->PrnNum->SetText(QStringLiteral("5"));
        form_->PreI2->SetText(QString::fromLatin1(c.first2));
        form_->BackI2->SetText(QString::fromLatin1(c.second2));
        form_->KuriI->SetItemIndex(c.ones);
        boxes_.boxes.clear();
        Click(form_->PreViewBtn);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "warning");
        EXPECT_EQ(form_->State().ProblemCount, c.count);
        EXPECT_EQ(Shown(), before) << "the pane keeps the earlier sheet";
        EXPECT_TRUE(PrintingEnabled());

        form_->PaintBox1->repaint();
        const QImage after = Shown();
        if (c.count > 0) {
            EXPECT_EQ(after, ExpectedSheet(*form_, form_->State(), true)) << "the new sheet, No.5";
            EXPECT_NE(after, before);
        } else {
            EXPECT_EQ(after, Background(*form_)) << "no problem: nothing is drawn";
        }
    }
}

TEST_F(PreviewTest, TheFormChangedAfterAPreviewShowsAtTheNextRepaintTheSignNever) {
    AllowManyProblems();
    Click(form_->PreViewBtn);
    const QImage added = Shown();
    ASSERT_EQ(form_->State().GeneratedOperation, Operation::Add);

    // The sign alone: the repaint draws the previewed addition again, not its numbers as
    // subtractions.
    Click(form_->MarkCheck->Items()[1]);  // "－"
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), added) << "the sheet keeps its operation";
    SheetState subtracted = form_->State();
    subtracted.GeneratedOperation = Operation::Subtract;
    EXPECT_NE(Shown(), ExpectedSheet(*form_, subtracted, true));

    // The form follows the window at the next repaint, still as additions.
    Click(form_->QStyle->Items()[1]);  // "式"
    EXPECT_EQ(Shown(), added) << "no choice redraws by itself";
    form_->PaintBox1->repaint();
    const QImage shown = Shown();
    EXPECT_NE(shown, added);
    EXPECT_EQ(shown, ExpectedSheet(*form_, form_->State(), true));
    EXPECT_EQ(form_->State().GeneratedOperation, Operation::Add);

    // The next preview makes subtractions.
    Click(form_->PreViewBtn);
    EXPECT_EQ(form_->State().GeneratedOperation, Operation::Subtract);
    EXPECT_EQ(Shown(), ExpectedSheet(*form_, form_->State(), true));
}

TEST_F(PreviewTest, ACountLoweredAfterAPreviewShowsItsFirstProblemsOnly) {
    AllowManyProblems();
    Click(form_->QPattern->Items()[3]);  // "６段３列"
    Click(form_->PreViewBtn);
    ASSERT_EQ(form_->State().ProblemCount, 18);
    const QImage eighteen = Shown();
    const SheetState state18 = form_->State();

    Click(form_->QPattern->Items()[0]);  // "３段３列"
    EXPECT_EQ(form_->State().ProblemCount, 9);
    EXPECT_EQ(Shown(), eighteen) << "the count choice draws nothing by itself";
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), ExpectedSheet(*form_, form_->State(), true));
    EXPECT_NE(Shown(), eighteen);

    Click(form_->QPattern->Items()[3]);
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), ExpectedSheet(*form_, state18, true)) << "rows 4 to 6 of the earlier sheet";
    EXPECT_EQ(Shown(), eighteen);
}

TEST_F(PreviewTest, AFailingRepaintShowsOneBoxAtATimeAndEndsWithoutAnswers) {
    AllowManyProblems();
    Click(form_->PreViewBtn);
    form_->State().Table[2].FirstText = "q1";
    for (int i = 0; i < 3; ++i) form_->PaintBox1->repaint();
    EXPECT_EQ(form_->State().ShowAnswers, 0);
    QApplication::processEvents();
    ASSERT_EQ(boxes_.boxes.size(), 1u) << "one box for repaints failing the same way";
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    EXPECT_EQ(boxes_.boxes[0].text, "'q1' は整数ではありません.");
    // The pane keeps what was drawn up to the failure: the first problem is there.
    EXPECT_NE(Shown(), Background(*form_));

    // Once that box is closed, a new failure shows again.
    form_->PaintBox1->repaint();
    QApplication::processEvents();
    EXPECT_EQ(boxes_.boxes.size(), 2u);
}

TEST_F(PreviewTest, AFailedGenerationDrawsNothingAndKeepsTheButtons) {
    form_->PreM1->SetText(QStringLiteral("a"));
    Click(form_->PreViewBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    EXPECT_EQ(boxes_.boxes[0].text, "'a' は整数ではありません.");
    EXPECT_EQ(Shown(), Background(*form_));
    EXPECT_FALSE(PrintingEnabled());
}

TEST_F(PreviewTest, ThePaneDrawsAtTheWindowsScaleWithItsPlacesInLogicalPixels) {
    // The factor the window is shown at: SUMIVEX_EXPECTED_SCALE where the test is run on a
    // scaled screen, else 1.
    bool ok = false;
    const qreal given = qEnvironmentVariable("SUMIVEX_EXPECTED_SCALE").toDouble(&ok);
    const qreal scale = ok ? given : 1;
    EXPECT_DOUBLE_EQ(form_->PaintBox1->DeviceScale(), scale);
    EXPECT_DOUBLE_EQ(form_->devicePixelRatioF(), scale);
    EXPECT_EQ(form_->size(), QSize(779, 484)) << "the layout stays in logical pixels";
    EXPECT_EQ(form_->PaintBox1->geometry(), QRect(448, 24, 320, 441));
    AllowManyProblems();
    Click(form_->PreViewBtn);
    const QImage shown = Shown();
    const QSize covered(static_cast<int>(std::ceil(320 * scale)),
                        static_cast<int>(std::ceil(441 * scale)));
    EXPECT_EQ(shown.size(), covered);
    EXPECT_EQ(form_->PaintBox1->Picture().size(), shown.size());
    EXPECT_EQ(shown, ExpectedSheet(*form_, form_->State(), true));
    EXPECT_FLOAT_EQ(form_->State().Scale, static_cast<float>(form_->PaintBox1->DeviceScale()));
}

TEST_F(PreviewTest, APartUncoveredOnTheScreenIsRepaintedThere) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs a window system that covers and uncovers windows";
    Click(form_->PreViewBtn);  // the start-up defaults: one problem, nothing drawn at once
    ASSERT_EQ(Shown(), Background(*form_));

    // Another window over the left top of the pane, then gone again.
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    const QPoint paneOnScreen = form_->PaintBox1->mapToGlobal(QPoint(0, 0));
    const QRect covered(paneOnScreen, QSize(150, 100));
    cover.setGeometry(covered);
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.hide();

    const QImage sheet = ExpectedSheet(*form_, form_->State(), true);
    const QRect uncovered = form_->PaintBox1->DeviceRect(QRect(0, 0, 150, 100));
    QImage shown;
    const auto repainted = [&] {
        shown = Shown();
        return shown.copy(uncovered) == sheet.copy(uncovered);
    };
    EXPECT_TRUE(QTest::qWaitFor(repainted, 3000)) << "the sheet where it was covered";
    const QRect below = form_->PaintBox1->DeviceRect(QRect(0, 100, kPaneWidth, kPaneHeight - 100));
    EXPECT_EQ(shown.copy(below), Background(*form_).copy(below)) << "nothing elsewhere";
}

}  // namespace
}  // namespace sumivex
