// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The left-margin and line-width controls through the real window: keys typed into the margin
// field, both bars moved by keys and by the mouse, and what the preview pane shows after each
// change, counted redraw by redraw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "src/rendering/font_faces.h"
#include "src/rendering/painter_surface.h"
#include "src/rendering/sheet_layout.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/window_choices.h"
#include "tests/support/pane_redraws.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/sheet_geometry.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::PaneRedraws;
using testing::RecordingMessageBoxes;
using testing::ShowActive;

using testing::kColumnWidth;
using testing::kFirstRowTop;
using testing::kGridRowHeight;

// The sheet as the pane must show it, drawn on its own with the window's state and choices.
QImage ExpectedSheet(const TForm1& form) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
    // The result is compared with the pane pixel by pixel, so the parts the sheet leaves blank
    // need the window's own colour.
    image.fill(form.palette().color(QPalette::Window));
    QPainter painter(&image);
    PainterSurface surface(&painter);
    SheetState state = form.State();
    // Changes a copy. The window's own state is expected to keep ShowAnswers at 0 even though the
    // pane shows the sheet drawn with 1.
    state.ShowAnswers = 1;
    MakePrint(surface, kPaneWidth, kPaneHeight, form.Choices(), state);
    return image;
}

// The window's background alone, where nothing is drawn.
QImage Background(const TForm1& form) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
    image.fill(form.palette().color(QPalette::Window));
    return image;
}

// The width of one grid column on the pane: two widths of "0" in the cells' face at height 16.
int GridColumnWidth() {
    // The image is there just to give the painter a device to measure text on; nothing is drawn,
    // so its size does not matter.
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterSurface surface(&painter);
    surface.Font().Name = kMinchoFace;
    surface.Font().Height = kGridRowHeight;
    return 2 * surface.TextWidth("0");
}

// The bounds check comes first, so the measuring loops may probe outside the picture: a point at x
// = -1 counts as not dark and its pixel is never read.
bool Dark(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// How far the window has gone before the margin or line width is touched.
enum class Previewed {
    No,         // no preview button press at all
    Shortfall,  // a press whose generation warned: printing stays off
    Eighteen,   // a shown preview of 18 problems: printing is on
};

// Owns a real main window brought to a chosen starting state, together with the recorder of its
// pane's redraws. An action reaches the controls through it, and the tests compare what it grabs
// from the screen with a sheet drawn separately. A new one is made for each table case, so no
// margin or focus carries over.
class MarginWindow {
  public:
    // The order matters: the window is shown, the inputs for a full preview are set, and then the
    // preview button is pressed. Shortfall presses it with the default inputs, which makes the
    // generation warn. The layout picked for Eighteen has 6 rows of 3 columns, which gives the 18
    // problems.
    explicit MarginWindow(Previewed previewed) {
        form_ = std::make_unique<TForm1>();
        shown_ = ShowActive(*form_);
        QApplication::processEvents();
        if (previewed == Previewed::Eighteen) {
            form_->PreI2->SetText(QStringLiteral("9"));
            form_->BackI2->SetText(QStringLiteral("9"));
            QTest::mouseClick(form_->QPattern->Items()[3], Qt::LeftButton);  // "６段３列"
        }
        if (previewed != Previewed::No) QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
        QApplication::processEvents();
        // Attached after the pending events are processed, so the drawings of the preview itself
        // are not counted as the first step's.
        redraws_ = std::make_unique<PaneRedraws>(*form_->PaintBox1);
    }
    // The recorder watches a pane that belongs to the form, so it has to go before the form does.
    ~MarginWindow() {
        redraws_.reset();
        form_.reset();
    }

    TForm1& Form() { return *form_; }
    bool Shown() const { return shown_; }
    // False means that at least one of the two print buttons is off, not that both are.
    bool PrintingEnabled() const {
        return form_->PrintOutBtn->isEnabled() && form_->BitBtn2->isEnabled();
    }
    PaneRedraws& Redraws() { return *redraws_; }

    // What the screen shows of the pane now.
    QImage Pane() const {
        // The grab takes offsets within the whole window, so the pane's corner is first translated
        // into window coordinates.
        const QPoint at = form_->PaintBox1->mapTo(form_.get(), QPoint(0, 0));
        // Taken from the screen and not from a fresh rendering, so a change that was never painted
        // shows up as a difference. The conversion is needed because two QImages of different
        // formats do not compare equal, and the expected pictures are RGB32.
        return form_->screen()
            ->grabWindow(form_->winId(), at.x(), at.y(), kPaneWidth, kPaneHeight)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Gives the margin field the focus as a click into it would, leaving its cursor and
    // selection as they are.
    EditField& MarginField() {
        // Setting the focus is skipped when the field already has it, because steps build on one
        // another: the selection made by Ctrl+A must still be there when the next step types over
        // it.
        if (!form_->edtLeftMargin->hasFocus()) form_->edtLeftMargin->setFocus(Qt::MouseFocusReason);
        return *form_->edtLeftMargin;
    }

    // Where `part` of `bar` lies now, in the bar's own pixels.
    static QRect Part(const ScrollBar& bar, QStyle::SubControl part) { return bar.PartRect(part); }

  private:
    // Declared before the form, so it is in place when the constructor's preview press raises a
    // warning and is destroyed after the form.
    RecordingMessageBoxes boxes_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<PaneRedraws> redraws_;
    // Kept for the test body to assert on, since a fatal gtest assertion cannot be used in a
    // constructor.
    bool shown_ = false;
};

// One thing the user does, as the table shows it.
struct Action {
    // An action holds no window. It is built with the table and gets the window when its step
    // runs, and this text names it in a failure message.
    std::string what;
    std::function<void(MarginWindow&)> run;
};

// Types `text` into the margin field, one key per character.
Action Type(const char* text) {
    // The lambda keeps the pointer and not a copy of the characters, so `text` must live as long
    // as the action; the callers pass string literals. Each character is a change of its own: "40"
    // passes through "4" on the way.
    return {std::string("type \"") + text + "\"", [text](MarginWindow& w) {
                QTest::keyClicks(&w.MarginField(), QString::fromUtf8(text));
            }};
}

// Presses `key` with `modifiers` in the margin field.
Action Press(Qt::Key key, Qt::KeyboardModifiers modifiers, const char* what) {
    return {what, [key, modifiers](MarginWindow& w) {
                QTest::keyClick(&w.MarginField(), key, modifiers);
            }};
}

Action SelectAll() { return Press(Qt::Key_A, Qt::ControlModifier, "Ctrl+A"); }
Action Backspace() { return Press(Qt::Key_Backspace, Qt::NoModifier, "Backspace"); }
Action Delete() { return Press(Qt::Key_Delete, Qt::NoModifier, "Delete"); }
Action Home() { return Press(Qt::Key_Home, Qt::NoModifier, "Home"); }
Action End() { return Press(Qt::Key_End, Qt::NoModifier, "End"); }
// Selects from the cursor onwards, so it takes in the whole text just when Home comes before it.
Action SelectToEnd() { return Press(Qt::Key_End, Qt::ShiftModifier, "Shift+End"); }

// Selects the whole margin text and pastes `text` over it with Ctrl+V.
Action Paste(const char* text) {
    return {std::string("paste \"") + text + "\"", [text](MarginWindow& w) {
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->setText(QString::fromUtf8(text));
                // With the old text selected, the paste replaces it. "05" then arrives whole,
                // without the state "0" that typing it would pass through.
                QTest::keyClick(&w.MarginField(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(&w.MarginField(), Qt::Key_V, Qt::ControlModifier);
                // Empties the clipboard so that the pasted text does not stay behind for a later
                // test.
                clipboard->clear();
            }};
}

// Presses `key` on the margin bar, which takes the focus first.
Action BarKey(Qt::Key key, const char* what) {
    return {what, [key](MarginWindow& w) {
                ScrollBar* bar = w.Form().sbLeftMargin;
                bar->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(bar, key);
            }};
}

// Clicks the middle of `part` of the margin bar: an arrow button or the track beside the thumb.
Action BarClick(QStyle::SubControl part, const char* what) {
    return {what, [part](MarginWindow& w) {
                ScrollBar* bar = w.Form().sbLeftMargin;
                // Looked up at the time of the click, because the track on either side of the
                // thumb grows and shrinks as the thumb moves.
                const QRect rect = MarginWindow::Part(*bar, part);
                // A fatal assertion returns from this lambda alone. The click is left out, and the
                // test goes on to check the step's expected values.
                ASSERT_FALSE(rect.isEmpty()) << "the bar shows no such part now";
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
            }};
}

// Drags the margin bar's thumb in one move past the end of the track: to the right end when
// `right`, else to the left end.
Action DragThumb(bool right) {
    return {right ? "drag the thumb to the right end" : "drag the thumb to the left end",
            [right](MarginWindow& w) {
                ScrollBar* bar = w.Form().sbLeftMargin;
                const QPoint grip = MarginWindow::Part(*bar, QStyle::SC_ScrollBarSlider).center();
                // Aims 20 pixels beyond the bar's end, so the position has to be held at its
                // limit. Going there in a single move gives one change of position and therefore
                // one redraw.
                const QPoint past(right ? bar->width() + 20 : -20, grip.y());
                QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
                QTest::mouseMove(bar, past);
                QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, past);
            }};
}

// One action and what the window holds after it.
struct Step {
    // The expected values hold after this action and all the earlier ones of the same case, so
    // inserting or removing a step can change the values of those that follow.
    Action action;
    // May differ from the margin. A refused text stays as typed when the bar already stands at 15,
    // as with "0", and is replaced by "15" when the bar has to move there.
    const char* field;  // the margin field's text
    int bar;            // the margin bar's position
    int margin;         // LeftMargin
    // Two drawings are expected where the typed text is itself rewritten. With the bar at 15,
    // typing "7" moves the bar to 7 and the text already matches, so there is one. Deleting the
    // "7" leaves an empty text, which counts as 15; the bar moves back and the field is rewritten
    // as "15", which gives two. A bar already at its limit gives none.
    int redraws;        // drawings of the sheet on the pane that the action made
};

struct MarginCase {
    const char* name;
    Previewed previewed;
    std::vector<Step> steps;
};

// gtest uses the result as part of the test's name, so each case name has to be unique and made of
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<MarginCase>& info) { return info.param.name; }

// gtest finds this by the argument's type and prints the name in its messages; without it the
// parameter would appear as raw bytes.
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }

// Qt names these parts by what they do to the value: "Add" raises it, which is to the right on
// this bar, and "Sub" lowers it. The page parts are the track beside the thumb, the line parts the
// arrow buttons.
const QStyle::SubControl kTrackRight = QStyle::SC_ScrollBarAddPage;
const QStyle::SubControl kTrackLeft = QStyle::SC_ScrollBarSubPage;
const QStyle::SubControl kArrowRight = QStyle::SC_ScrollBarAddLine;
const QStyle::SubControl kArrowLeft = QStyle::SC_ScrollBarSubLine;

// Every case starts from the window's defaults: the field "15", the bar at 15, the margin 15.
const MarginCase kMarginCases[] = {
    {"ZeroWithTheMarginAt15KeepsTheTypedText",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type("0"), "0", 15, 15, 1}}},
    {"SevenThenDeletingItGoesBackTo15",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type("7"), "7", 7, 7, 1}, {Backspace(), "15", 15, 15, 2}}},
    {"DeletingTheWholeTextLeavesItEmpty",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Delete(), "", 15, 15, 1}}},
    {"DeletingTheWholeTextSelectedWithHomeShiftEnd",
     Previewed::Eighteen,
     {{Home(), "15", 15, 15, 0}, {SelectToEnd(), "15", 15, 15, 0}, {Backspace(), "", 15, 15, 1}}},
    {"EightThenZeroInAnEmptyField",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0},
      {Delete(), "", 15, 15, 1},
      {Type("8"), "8", 8, 8, 1},
      {Type("0"), "15", 15, 15, 2}}},
    {"ZeroFiveWithTheBarElsewhereIsRewrittenAs5",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type("0"), "0", 15, 15, 1}, {Type("5"), "5", 5, 5, 2}}},
    {"ZeroFiveWithTheBarAt5StaysAsTyped",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("5"), "5", 5, 5, 1},
      {Home(), "5", 5, 5, 0},
      {Type("0"), "05", 5, 5, 1}}},
    {"PastedZeroFiveWithTheBarElsewhereIsRewrittenAs5",
     Previewed::Eighteen,
     {{Paste("05"), "5", 5, 5, 2}}},
    {"LettersWithTheBarAt15KeepTheTypedText",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type("a"), "a", 15, 15, 1}, {Type("b"), "ab", 15, 15, 1}}},
    {"LettersWithTheBarElsewhereAreRewrittenAs15",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("3"), "3", 3, 3, 1},
      {SelectAll(), "3", 3, 3, 0},
      {Type("a"), "15", 15, 15, 2}}},
    {"AMinusSignAndANegativeNumberGive15",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type("-"), "-", 15, 15, 1}, {Type("5"), "-5", 15, 15, 1}}},
    {"AMinusSignWithTheBarElsewhereIsRewrittenAs15",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("3"), "3", 3, 3, 1},
      {SelectAll(), "3", 3, 3, 0},
      {Type("-"), "15", 15, 15, 2}}},
    {"SeventyIsTakenAndSeventyOneIsNot",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("7"), "7", 7, 7, 1},
      {Type("0"), "70", 70, 70, 1},
      {Backspace(), "7", 7, 7, 1},
      {Type("1"), "15", 15, 15, 2}}},
    {"AHexadecimalTextIsANumber",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type("$"), "$", 15, 15, 1}, {Type("A"), "10", 10, 10, 2}}},
    {"ALeadingBlankIsAllowed",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0}, {Type(" "), " ", 15, 15, 1}, {Type("9"), "9", 9, 9, 2}}},
    {"TypingInFrontOfTheTextKeepsTheCursorThere",
     Previewed::Eighteen,
     {{End(), "15", 15, 15, 0},
      {Backspace(), "1", 1, 1, 1},
      {Home(), "1", 1, 1, 0},
      {Type("2"), "21", 21, 21, 1},
      {Backspace(), "1", 1, 1, 1}}},
    {"TrackClicksMoveByTen",
     Previewed::Eighteen,
     {{BarClick(kTrackRight, "click the track right of the thumb"), "25", 25, 25, 1},
      {BarClick(kTrackLeft, "click the track left of the thumb"), "15", 15, 15, 1},
      {BarClick(kTrackLeft, "click the track left of the thumb"), "5", 5, 5, 1}}},
    {"ArrowKeysMoveByOne",
     Previewed::Eighteen,
     {{BarKey(Qt::Key_Right, "Right on the bar"), "16", 16, 16, 1},
      {BarKey(Qt::Key_Left, "Left on the bar"), "15", 15, 15, 1},
      {BarKey(Qt::Key_Left, "Left on the bar"), "14", 14, 14, 1}}},
    {"ArrowButtonsMoveByOne",
     Previewed::Eighteen,
     {{BarClick(kArrowRight, "click the right arrow"), "16", 16, 16, 1},
      {BarClick(kArrowLeft, "click the left arrow"), "15", 15, 15, 1},
      {BarClick(kArrowLeft, "click the left arrow"), "14", 14, 14, 1}}},
    {"TheBarStopsAt70",
     Previewed::Eighteen,
     {{BarClick(kTrackRight, "click the track right of the thumb"), "25", 25, 25, 1},
      {BarClick(kTrackRight, "click the track right of the thumb"), "35", 35, 35, 1},
      {BarClick(kTrackRight, "click the track right of the thumb"), "45", 45, 45, 1},
      {BarClick(kTrackRight, "click the track right of the thumb"), "55", 55, 55, 1},
      {BarClick(kTrackRight, "click the track right of the thumb"), "65", 65, 65, 1},
      {BarClick(kTrackRight, "click the track right of the thumb"), "70", 70, 70, 1},
      {BarClick(kArrowRight, "click the right arrow"), "70", 70, 70, 0},
      {BarKey(Qt::Key_Right, "Right on the bar"), "70", 70, 70, 0},
      {BarKey(Qt::Key_End, "End on the bar"), "70", 70, 70, 0}}},
    {"TheBarStopsAt1",
     Previewed::Eighteen,
     {{BarKey(Qt::Key_Home, "Home on the bar"), "1", 1, 1, 1},
      {BarClick(kArrowLeft, "click the left arrow"), "1", 1, 1, 0},
      {BarKey(Qt::Key_Left, "Left on the bar"), "1", 1, 1, 0},
      {BarClick(kArrowRight, "click the right arrow"), "2", 2, 2, 1}}},
    {"DraggingTheThumbToBothEnds",
     Previewed::Eighteen,
     {{DragThumb(true), "70", 70, 70, 1}, {DragThumb(false), "1", 1, 1, 1}}},
    {"TheBarRewritesAFieldThatHeldAnotherText",
     Previewed::Eighteen,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("0"), "0", 15, 15, 1},
      {BarKey(Qt::Key_Right, "Right on the bar"), "16", 16, 16, 1},
      {BarKey(Qt::Key_Left, "Left on the bar"), "15", 15, 15, 1}}},
    {"NothingIsDrawnBeforeAPreview",
     Previewed::No,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("7"), "7", 7, 7, 0},
      {Backspace(), "15", 15, 15, 0},
      {SelectAll(), "15", 15, 15, 0},
      {Type("0"), "0", 15, 15, 0},
      {BarClick(kTrackRight, "click the track right of the thumb"), "25", 25, 25, 0},
      {BarKey(Qt::Key_Left, "Left on the bar"), "24", 24, 24, 0},
      {DragThumb(true), "70", 70, 70, 0}}},
    {"NothingIsDrawnWhileAPreviewThatWarnedLeftPrintingOff",
     Previewed::Shortfall,
     {{SelectAll(), "15", 15, 15, 0},
      {Type("7"), "7", 7, 7, 0},
      {BarClick(kTrackRight, "click the track right of the thumb"), "17", 17, 17, 0}}},
};

class MarginTableTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(MarginTableTest, FieldBarMarginAndRedrawsFollowEachStep) {
    const MarginCase& c = GetParam();
    MarginWindow window(c.previewed);
    ASSERT_TRUE(window.Shown());
    TForm1& form = window.Form();
    // Checks the starting state first, so a preview that did not come out as intended fails here
    // and not as a confusing mismatch in a later step.
    ASSERT_EQ(window.PrintingEnabled(), c.previewed == Previewed::Eighteen);
    const QImage before = window.Pane();
    if (c.previewed == Previewed::Eighteen)
        ASSERT_EQ(before, ExpectedSheet(form));
    else
        ASSERT_EQ(before, Background(form));

    int n = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(++n) + ": " + step.action.what);
        // Cleared before the action, so the count taken afterwards belongs to this step alone.
        window.Redraws().pictures.clear();
        step.action.run(window);
        EXPECT_EQ(form.edtLeftMargin->Text(), QString::fromUtf8(step.field));
        EXPECT_EQ(form.sbLeftMargin->Position(), step.bar);
        EXPECT_EQ(form.State().LeftMargin, step.margin);
        EXPECT_EQ(window.Redraws().pictures.size(), static_cast<size_t>(step.redraws));
        EXPECT_EQ(form.State().ShowAnswers, 0);
        if (c.previewed == Previewed::Eighteen) {
            // Drawn after the action, hence with the new margin. Where a step redraws twice, both
            // pictures must match it, so the margin has to be set before the first of the two
            // drawings.
            const QImage expected = ExpectedSheet(form);
            for (const QImage& picture : window.Redraws().pictures)
                EXPECT_EQ(picture, expected) << "every redraw draws the sheet at the new margin";
            // The recorded pictures show what was drawn; this also checks what ended up on the
            // screen, including after a step that redraws nothing.
            EXPECT_EQ(window.Pane(), expected);
        } else {
            // The field, the bar and the margin still follow each other in these cases; it is just
            // the pane that must keep its plain background.
            EXPECT_EQ(window.Pane(), Background(form)) << "nothing is drawn";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MarginField, MarginTableTest, ::testing::ValuesIn(kMarginCases), CaseName);

TEST(MarginDragTest, EveryStepOfAThumbDragRedrawsTheSheetOnceAtItsMargin) {
    MarginWindow window(Previewed::Eighteen);
    ASSERT_TRUE(window.Shown());
    ASSERT_TRUE(window.PrintingEnabled());
    TForm1& form = window.Form();
    ScrollBar* bar = form.sbLeftMargin;
    // The drag starts at the middle of the thumb at position 15, and the same point is then moved
    // on, so the mouse travels in a straight line.
    QPoint at = MarginWindow::Part(*bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    int previous = bar->Position();
    std::vector<int> seen;
    // Runs on to 10 pixels past the bar's right edge, which makes sure that the thumb reaches its
    // end and stays there.
    while (at.x() < bar->width() + 10) {
        at += QPoint(1, 0);
        window.Redraws().pictures.clear();
        QTest::mouseMove(bar, at);
        const int position = bar->Position();
        SCOPED_TRACE("x " + std::to_string(at.x()) + ", position " + std::to_string(position));
        EXPECT_EQ(form.edtLeftMargin->Text(), QString::number(position));
        EXPECT_EQ(form.State().LeftMargin, position);
        // One position can span several pixels of the track, so some moves change nothing. Such a
        // move must not redraw, and the picture checks below do not apply to it.
        if (position == previous) {
            EXPECT_TRUE(window.Redraws().pictures.empty()) << "no move, no redraw";
            continue;
        }
        seen.push_back(position);
        // Fatal, because the next line reads the first picture.
        ASSERT_EQ(window.Redraws().pictures.size(), 1u);
        EXPECT_EQ(window.Redraws().pictures[0], ExpectedSheet(form));
        previous = position;
    }
    window.Redraws().pictures.clear();
    // The position was already taken over during the moves, so the release must not cause another
    // drawing.
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(window.Redraws().pictures.empty()) << "letting go moves nothing";
    EXPECT_EQ(bar->Position(), 70);
    EXPECT_GE(seen.size(), 10u) << "the drag passes through many positions";
    EXPECT_EQ(window.Pane(), ExpectedSheet(form));
}

// The grid of the first problem's cell, whose top-left corner is (x, y), as the pane shows it.
// Row 1 of its first column (the sign's) holds no text, so the outline's top and left edges can
// be measured there on their own.
struct MeasuredGrid {
    int top;           // rows of the top edge
    int left;          // columns of the left edge
    bool solidLeft;    // the left edge is dark along the cell's whole height
    bool solidInner;   // the first inner vertical line is dark along its whole length
    bool dottedInner;  // along row 1 that line is dark on every second pixel from its first
};

// Works on pixels alone, knowing nothing of the line width that was set. The edge widths are
// counted across the line, and the three flags are found by walking down it.
MeasuredGrid MeasureGrid(const QImage& pane, int x, int y) {
    const int height = 3 * kGridRowHeight;
    const int inner = x + GridColumnWidth();
    // The widths start at 0 and grow to the longest run found; the flags start true and stay so
    // until one pixel contradicts them.
    MeasuredGrid grid{0, 0, true, true, true};
    // Probes five neighbouring columns and keeps the longest run, because a dotted edge has gaps:
    // a column that falls in a gap gives 0 while the one beside it gives 1.
    for (int across = x + 6; across <= x + 10; ++across) {
        // The search starts 4 pixels above the corner since a wide line may begin before it. With
        // y = 100 and an edge on rows 99 to 101, `first` goes from 96 to 99.
        int first = y - 4;
        while (first <= y + 6 && !Dark(pane, across, first)) ++first;
        // Counts the dark pixels from `first` on. If the search found none, `first` is y + 7, the
        // loop does not start and the run stays 0.
        int run = 0;
        while (first <= y + 6 && Dark(pane, across, first + run)) ++run;
        grid.top = std::max(grid.top, run);
    }
    // The same measurement turned by a quarter: five rows are probed, and the run is counted from
    // left to right.
    for (int down = y + 6; down <= y + 10; ++down) {
        int first = x - 4;
        while (first <= x + 6 && !Dark(pane, first, down)) ++first;
        int run = 0;
        while (first <= x + 6 && Dark(pane, first + run, down)) ++run;
        grid.left = std::max(grid.left, run);
    }
    // The solid flags take in all three rows of the cell. The dotted flag is checked in the first
    // row alone, where the pixels at k = 0, 2, 4 must be dark and those at k = 1, 3, 5 must not.
    for (int k = 0; k < height; ++k) {
        grid.solidLeft = grid.solidLeft && Dark(pane, x, y + k);
        grid.solidInner = grid.solidInner && Dark(pane, inner, y + k);
        // Below row 1 the underline of the second operand crosses the line.
        if (k < kGridRowHeight)
            grid.dottedInner = grid.dottedInner && Dark(pane, inner, y + k) == (k % 2 == 0);
    }
    return grid;
}

// Clicks the middle of `part` of `bar`.
void ClickBar(ScrollBar& bar, QStyle::SubControl part) {
    const QRect rect = MarginWindow::Part(bar, part);
    // When the part has no area, this leaves the helper without clicking, and the caller's checks
    // then report a width that did not change.
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, rect.center());
}

TEST(LineWidthTest, TheBarSetsTheFieldAndRedrawsTheGridAtItsWidth) {
    MarginWindow window(Previewed::Eighteen);
    ASSERT_TRUE(window.Shown());
    TForm1& form = window.Form();
    // The default left margin is 15 and the first cell begins right at it. The margin is not
    // touched in this test, so the corner holds for all the measurements.
    const QPoint cell(15, kFirstRowTop);
    const MeasuredGrid start = MeasureGrid(window.Pane(), cell.x(), cell.y());
    EXPECT_EQ(start.top, 1);
    EXPECT_EQ(start.left, 1);
    EXPECT_TRUE(start.dottedInner) << "a grid line of width 1 is dotted";
    EXPECT_FALSE(start.solidLeft);

    struct Case {
        const char* what;
        std::function<void(ScrollBar&)> move;
        int width;
    };
    // The cases run in order on one window, so each width depends on the one before: from 1 to 2,
    // 3, 4, 3, 4, 1 and 4. Every step changes the width, which is why each expects exactly one
    // redraw.
    const Case cases[] = {
        {"click the track right of the thumb",
         [](ScrollBar& bar) { ClickBar(bar, QStyle::SC_ScrollBarAddPage); }, 2},
        {"click the right arrow",
         [](ScrollBar& bar) { ClickBar(bar, QStyle::SC_ScrollBarAddLine); }, 3},
        {"Right on the bar",
         [](ScrollBar& bar) {
             // The key cases after this one send their keys without setting the focus again, so
             // they rely on it having been given here.
             bar.setFocus(Qt::OtherFocusReason);
             QTest::keyClick(&bar, Qt::Key_Right);
         },
         4},
        {"Left on the bar", [](ScrollBar& bar) { QTest::keyClick(&bar, Qt::Key_Left); }, 3},
        {"End on the bar", [](ScrollBar& bar) { QTest::keyClick(&bar, Qt::Key_End); }, 4},
        {"Home on the bar", [](ScrollBar& bar) { QTest::keyClick(&bar, Qt::Key_Home); }, 1},
        {"drag the thumb to the right end",
         [](ScrollBar& bar) {
             const QPoint grip = MarginWindow::Part(bar, QStyle::SC_ScrollBarSlider).center();
             const QPoint past(bar.width() + 20, grip.y());
             QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, grip);
             QTest::mouseMove(&bar, past);
             QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, past);
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.Redraws().pictures.clear();
        c.move(*form.sbLineWidth);
        EXPECT_EQ(form.sbLineWidth->Position(), c.width);
        EXPECT_EQ(form.edLineW->Text(), QString::number(c.width));
        EXPECT_EQ(form.Choices().LineWidth(), c.width);
        EXPECT_EQ(window.Redraws().pictures.size(), 1u);
        EXPECT_EQ(form.State().ShowAnswers, 0);
        const QImage pane = window.Pane();
        // Compares the whole pane first. The measurements that follow are independent of it: they
        // would also catch a wrong width that the separately drawn sheet shares.
        EXPECT_EQ(pane, ExpectedSheet(form));
        const MeasuredGrid grid = MeasureGrid(pane, cell.x(), cell.y());
        EXPECT_EQ(grid.top, c.width);
        EXPECT_EQ(grid.left, c.width);
        // Width 1 is the dotted case; from 2 up, both the left edge and the first inner line must
        // be dark without a gap.
        if (c.width > 1) {
            EXPECT_TRUE(grid.solidLeft) << "a wider grid line is solid";
            EXPECT_TRUE(grid.solidInner) << "a wider grid line is solid";
        } else {
            EXPECT_TRUE(grid.dottedInner);
        }
    }
    EXPECT_EQ(form.State().LeftMargin, 15) << "the line width leaves the margin alone";
}

TEST(LineWidthTest, BeforeAnyPreviewTheBarDrawsNothing) {
    for (Previewed previewed : {Previewed::No, Previewed::Shortfall}) {
        SCOPED_TRACE(previewed == Previewed::No ? "no preview" : "a preview that warned");
        MarginWindow window(previewed);
        ASSERT_TRUE(window.Shown());
        TForm1& form = window.Form();
        // A click on the track moves this bar by 1, so three clicks lead from the starting width 1
        // to 4.
        for (int width = 2; width <= 4; ++width) {
            ClickBar(*form.sbLineWidth, QStyle::SC_ScrollBarAddPage);
            EXPECT_EQ(form.edLineW->Text(), QString::number(width));
            EXPECT_EQ(form.Choices().LineWidth(), width);
        }
        // The list is not cleared between the clicks, so this covers all three of them.
        EXPECT_TRUE(window.Redraws().pictures.empty());
        EXPECT_EQ(window.Pane(), Background(form));
    }
}

// The leftmost dark pixel of the first problem column of the first row, or -1.
int LeftmostInFirstColumn(const QImage& pane, int margin) {
    // Goes through the columns from the left and down each one before the next, so the first dark
    // pixel met is the leftmost. Starting at 0 and not at the margin means that anything drawn too
    // far to the left is found as well.
    for (int x = 0; x < margin + kColumnWidth; ++x)
        for (int y = kFirstRowTop - 10; y < kFirstRowTop + 3 * kGridRowHeight + 2; ++y)
            if (Dark(pane, x, y)) return x;
    return -1;
}

TEST(MarginShiftTest, TheProblemsMoveOnThePaneByTheMarginsDifference) {
    struct Case {
        const char* name;
        int style;  // item of QStyle: 0 column form, 1 expression
        int frame;  // item of rgWaku: 0 grid, 1 none
        std::vector<Action> actions;
        int margin;
    };
    // Both styles are paired with both frames, and the margin moves both ways from 15. The ways of
    // changing it vary too: typing, a key on the bar and a drag.
    const Case cases[] = {
        {"typed 40, column form with its grid", 0, 0, {SelectAll(), Type("40")}, 40},
        {"the bar to 70, column form without grid", 0, 1, {BarKey(Qt::Key_End, "End")}, 70},
        {"the bar to 1, expression form with its grid", 1, 0, {BarKey(Qt::Key_Home, "Home")}, 1},
        {"dragged to 1, expression form without grid", 1, 1, {DragThumb(false)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarginWindow window(Previewed::Eighteen);
        ASSERT_TRUE(window.Shown());
        TForm1& form = window.Form();
        QTest::mouseClick(form.QStyle->Items()[c.style], Qt::LeftButton);
        QTest::mouseClick(form.rgWaku->Items()[c.frame], Qt::LeftButton);
        // repaint() draws at once, so the picture taken next shows the style and frame just
        // clicked without waiting for the event loop.
        form.PaintBox1->repaint();
        const QImage at15 = window.Pane();
        ASSERT_EQ(at15, ExpectedSheet(form));

        // The actions build on each other: "40" replaces the old text because the step before
        // selected it.
        for (const Action& action : c.actions) action.run(window);
        ASSERT_EQ(form.State().LeftMargin, c.margin);
        const QImage moved = window.Pane();
        EXPECT_EQ(moved, ExpectedSheet(form));

        const int before = LeftmostInFirstColumn(at15, 15);
        const int after = LeftmostInFirstColumn(moved, c.margin);
        // Also stops the test when no dark pixel was found, since the helper then returns -1 and
        // the difference below would mean nothing.
        ASSERT_GE(before, 15) << "the first column starts at the margin";
        // The shift is the change of the margin, in either direction: 40 moves the first dark
        // pixel by 25, 70 by 55, and 1 by -14.
        EXPECT_EQ(after - before, c.margin - 15);
        // The whole first column moves unchanged, below the heading.
        const int top = kFirstRowTop - 10;
        // Compares two strips of one column's width, each starting at its own margin: for 40, the
        // strip from x = 40 with the earlier one from x = 15. This catches a column whose leftmost
        // pixel moved correctly while the rest did not.
        EXPECT_EQ(moved.copy(c.margin, top, kColumnWidth, kPaneHeight - top),
                  at15.copy(15, top, kColumnWidth, kPaneHeight - top));
    }
}

}  // namespace
}  // namespace sumivex
