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
#include "tests/support/pane_redraws.h"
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

TEST_F(PreviewTest, TheStartUpDefaultsWarnAndLeaveThePaneEmptyAtEveryRepaint) {
    Click(form_->PreViewBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "warning");
    EXPECT_EQ(boxes_.boxes[0].text, kShortfallText);
    EXPECT_EQ(boxes_.beeps, 1);
    EXPECT_EQ(Shown(), Background(*form_)) << "nothing is drawn at once";
    EXPECT_FALSE(form_->PrintOutBtn->isEnabled());
    EXPECT_FALSE(form_->BitBtn2->isEnabled());
    EXPECT_EQ(form_->State().SheetReady, 0) << "no sheet was shown";

    // A repaint of a part, as where the box covered the pane, and of the whole pane: no sheet
    // of the one problem made, nor a patch of one.
    form_->PaintBox1->repaint(QRect(0, 0, 200, 120));
    EXPECT_EQ(Shown(), Background(*form_));
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), Background(*form_));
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

TEST_F(PreviewTest, AFailedPreviewKeepsTheLastGoodSheetItsPaneAndItsButtons) {
    struct Case {
        const char* name;
        const char* first2;   // PreI2
        const char* second2;  // BackI2
        int ones;             // item of KuriI
    };
    const Case cases[] = {
        {"two problems possible", "0", "1", 2},
        {"three problems possible: one row, still too few", "0", "2", 2},
        {"no place can carry: the last problem failed", "4", "4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_->PrnNum->SetText(QStringLiteral("1"));
        form_->KuriI->SetItemIndex(2);
        AllowManyProblems();
        Click(form_->PreViewBtn);
        ASSERT_TRUE(PrintingEnabled());
        const QImage before = Shown();
        const SheetState good = form_->State();

        form_->PrnNum->SetText(QStringLiteral("5"));
        form_->PreI2->SetText(QString::fromLatin1(c.first2));
        form_->BackI2->SetText(QString::fromLatin1(c.second2));
        form_->KuriI->SetItemIndex(c.ones);
        boxes_.boxes.clear();
        Click(form_->PreViewBtn);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "warning");
        EXPECT_EQ(Shown(), before) << "the pane keeps the last good sheet";
        EXPECT_TRUE(PrintingEnabled());
        EXPECT_EQ(form_->State().ProblemCount, good.ProblemCount);
        EXPECT_EQ(form_->State().PrintNo, good.PrintNo);
        EXPECT_EQ(form_->State().Table[1].FirstText, good.Table[1].FirstText);

        // Repainted in a part, as where the box covered it, and whole: still that sheet.
        form_->PaintBox1->repaint(QRect(40, 100, 200, 120));
        EXPECT_EQ(Shown(), before);
        Click(form_->QPattern->Items()[3]);  // "６段３列"
        form_->PaintBox1->repaint();
        EXPECT_EQ(Shown(), before) << "the count choice waits for the next preview";
        Click(form_->QPattern->Items()[0]);
    }
}

TEST_F(PreviewTest, TheFormAndTheGridRedrawAtOnceTheSignNever) {
    AllowManyProblems();
    Click(form_->PreViewBtn);
    const QImage added = Shown();
    ASSERT_EQ(form_->State().GeneratedOperation, Operation::Add);

    // The sign alone: the repaint draws the previewed addition again, not its numbers as
    // subtractions.
    Click(form_->MarkCheck->Items()[1]);  // "－"
    EXPECT_EQ(Shown(), added);
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), added) << "the sheet keeps its operation";
    SheetState subtracted = form_->State();
    subtracted.GeneratedOperation = Operation::Subtract;
    EXPECT_NE(Shown(), ExpectedSheet(*form_, subtracted, true));

    // The form and the grid show at once, still as additions, and a part repainted then
    // matches the rest.
    struct Step {
        const char* name;
        RadioGroup* group;
        int item;
    };
    const Step steps[] = {{"式", form_->QStyle, 1},
                          {"枠 なし", form_->rgWaku, 1},
                          {"筆算", form_->QStyle, 0},
                          {"枠 あり", form_->rgWaku, 0}};
    QImage last = added;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Click(step.group->Items()[static_cast<size_t>(step.item)]);
        const QImage shown = Shown();
        EXPECT_EQ(shown, ExpectedSheet(*form_, form_->State(), true)) << "drawn at once";
        EXPECT_NE(shown, last);
        form_->PaintBox1->repaint(QRect(0, 150, 320, 100));
        EXPECT_EQ(Shown(), shown) << "no patchwork of two drawings";
        last = shown;
    }
    EXPECT_EQ(last, added) << "back to the first choices";
    EXPECT_EQ(form_->State().GeneratedOperation, Operation::Add);

    // The next preview makes subtractions.
    Click(form_->PreViewBtn);
    EXPECT_EQ(form_->State().GeneratedOperation, Operation::Subtract);
    EXPECT_EQ(Shown(), ExpectedSheet(*form_, form_->State(), true));
}

TEST_F(PreviewTest, TheCountChoiceTakesEffectAtTheNextPreview) {
    AllowManyProblems();
    Click(form_->QPattern->Items()[3]);  // "６段３列"
    EXPECT_EQ(Shown(), Background(*form_));
    Click(form_->PreViewBtn);
    ASSERT_EQ(form_->State().ProblemCount, 18);
    const QImage eighteen = Shown();

    Click(form_->QPattern->Items()[0]);  // "３段３列"
    EXPECT_EQ(form_->State().ProblemCount, 18) << "the sheet keeps its count";
    EXPECT_EQ(Shown(), eighteen);
    form_->PaintBox1->repaint();
    EXPECT_EQ(Shown(), eighteen);

    Click(form_->PreViewBtn);
    EXPECT_EQ(form_->State().ProblemCount, 9);
    EXPECT_EQ(Shown(), ExpectedSheet(*form_, form_->State(), true));
    EXPECT_NE(Shown(), eighteen);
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
    AllowManyProblems();
    Click(form_->PreViewBtn);
    const QImage good = Shown();
    ASSERT_EQ(good, ExpectedSheet(*form_, form_->State(), true));
    // A preview that fails with its warning: the last good sheet stays.
    form_->PreI2->SetText(QStringLiteral("0"));
    form_->BackI2->SetText(QStringLiteral("0"));
    Click(form_->PreViewBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);

    // Another window over the left top of the pane, then gone again.
    testing::PaneRedraws redraws(*form_->PaintBox1);
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    const QPoint paneOnScreen = form_->PaintBox1->mapToGlobal(QPoint(0, 0));
    const QRect covered(paneOnScreen, QSize(150, 100));
    cover.setGeometry(covered);
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.hide();

    EXPECT_TRUE(QTest::qWaitFor([&] { return !redraws.pictures.empty(); }, 3000))
        << "the pane is repainted where it was covered";
    QApplication::processEvents();
    EXPECT_EQ(Shown(), good) << "the last good sheet, whole, no patch";
}

}  // namespace
}  // namespace sumivex
