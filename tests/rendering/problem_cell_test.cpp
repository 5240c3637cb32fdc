// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/problem_cell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/int32_math.h"
#include "src/rendering/font_faces.h"
#include "tests/support/call_text.h"
#include "tests/support/fake_choices.h"
#include "tests/support/recording_surface.h"

namespace sumivex {
namespace {

using testing::CallKind;
using testing::CallsOf;
using testing::DrawnTexts;
using testing::FakeChoices;
using testing::RecordedCall;
using testing::RecordingSurface;
using Calls = std::vector<std::string>;

// Each product is widened to double, rounded to the nearest integer with halves going to the even
// neighbour, then reduced to 32 bits. 15.5 x 15 = 232.5 gives 232, while 15.5 x 9 = 139.5 gives
// 140, so plain round-half-up would fail the first of these and truncation the second. The
// negative rows fix the same rule below zero: -1.5 and -2.5 both become -2.
TEST(ScaleLenTest, RoundsScaleTimesLengthHalvesToEven) {
    struct Case {
        float scale;
        double length;
        int32_t expected;
    };
    const Case cases[] = {
        {1.0f, 0, 0},
        {1.0f, 16, 16},
        {1.0f, 319, 319},
        {1.0f, 440, 440},
        {15.5f, 16, 248},
        {15.5f, 15, 232},
        {15.5f, 9, 140},
        {15.5f, 6, 93},
        {15.5f, 14, 217},
        {15.5f, 12, 186},
        {15.5f, 10, 155},
        {15.5f, 64, 992},
        {15.5f, 140, 2170},
        {15.5f, 20, 310},
        {15.5f, 30, 465},
        {15.5f, 319, 4944},
        {15.5f, 440, 6820},
        {15.5f, 40, 620},
        {15.5f, 60, 930},
        {2.5f, 1, 2},
        {3.5f, 1, 4},
        {-1.5f, 1, -2},
        {-2.5f, 1, -2},
        {0.0f, 70, 0},
        // The single-precision value is widened exactly: 0.1f is a little above 0.1, so
        // 0.1f x 5 lies just above the half and rounds up, where 0.1 x 5 = 0.5 would go to 0.
        {0.1f, 5, 1},
        // Far beyond 32 bits the result wraps instead of overflowing: 1e10 mod 2^32.
        {1e10f, 1, 1410065408},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale << " x " << c.length);
        SheetState state;
        state.Scale = c.scale;
        EXPECT_EQ(ScaleLen(c.length, state), c.expected);
    }
}

// The same state object is reused with a new Scale, so a factor cached from the first call would
// return 16 again instead of 248.
TEST(ScaleLenTest, ReadsScaleAtEveryCall) {
    SheetState state;
    state.Scale = 1.0f;
    EXPECT_EQ(ScaleLen(16, state), 16);
    state.Scale = 15.5f;
    EXPECT_EQ(ScaleLen(16, state), 248);
}

// A text of n characters comes out 2n - 1 characters long, with nothing added at either end. A
// blank already in the text counts as a character and gets its own separators, which is why "+ 45"
// shows three blanks between the sign and the 4. The column layout relies on this to keep digits
// two character widths apart.
TEST(SpaceOutTest, PutsOneBlankBetweenCharacters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},         {"1", "1"},          {"12", "1 2"},
        {"123", "1 2 3"}, {"+ 45", "+   4 5"}, {"-333", "- 3 3 3"},
        {"  ", "   "},    {"計算", "計 算"},  // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpaceOut(c.text), c.expected);
    }
}

class HissanTest : public ::testing::Test {
  protected:
    HissanTest() {
        // What the sheet layout leaves on the surface before its first cell.
        surface_.Font().Name = kMinchoFace;
        // Differs from the 16 and 9 that the cell uses at scale 1, so a height left unset by the
        // cell shows up in the tests.
        surface_.Font().Height = 12;
        surface_.Pen().Color = clBlack;
        // The grid's Rectangle comes after the texts, so a filling brush would paint over them;
        // the cell is expected to leave this brush as it finds it.
        surface_.Brush().Style = BrushStyle::Clear;
        state_.Scale = 1.0f;
        // The value 1 turns the answer on; tests that want it hidden overwrite this.
        state_.ShowAnswers = 1;
    }

    // The default corner (15,60) is the one kExampleGrid is computed from, so a test passing other
    // coordinates cannot compare against that grid.
    void Draw(const char* first, const char* second, const char* sign, int32_t x = 15,
              int32_t y = 60) {
        Hissan(surface_, x, y, first, second, sign, choices_, state_);
    }

    RecordingSurface surface_;
    FakeChoices choices_;
    SheetState state_;
};

// The grid of the worked example: 4 columns of 16 from x = 15, 3 rows of 16 from y = 60.
const Calls kExampleGrid = {
    "Rectangle(15,60,79,108)", "MoveTo(31,60)", "LineTo(31,60,31,108)", "MoveTo(47,60)",
    "LineTo(47,60,47,108)",    "MoveTo(63,60)", "LineTo(63,60,63,108)", "MoveTo(15,76)",
    "LineTo(15,76,79,76)",     "MoveTo(15,92)", "LineTo(15,92,79,92)",
};

// Takes head by value, so the caller's list is copied or moved in and the shared kExampleGrid is
// never modified.
Calls Join(Calls head, const Calls& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// At height 16 a character is 8 wide on the recording surface. Line2 starts 4 right of the cell
// edge, at 19, and its 7 characters end at 19 + 56 = 75. The 5-character lines are 40 wide and
// therefore start at 75 - 40 = 35. Lines are 16 apart, and the grid follows the texts.
TEST_F(HissanTest, ColumnFormWorkedExample) {
    Draw("123", "45", "+");
    EXPECT_EQ(DrawnTexts(surface_),
              Join({"TextOut(35,60,1 2 3)", "TextOut(19,76,+   4 5)", "TextOut(35,92,1 6 8)"},
                   kExampleGrid));

    const std::vector<RecordedCall> drawn = surface_.Drawn();
    // Only the second operand is underlined, forming the rule above the answer, so the style has
    // to return to plain before the third line is drawn.
    const FontStyle styles[] = {FontStyle::Plain, FontStyle::Underline, FontStyle::Plain};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].Font.Height, 16);
        EXPECT_EQ(drawn[i].Font.Style, styles[i]);
        EXPECT_EQ(drawn[i].Font.Name, kMinchoFace);
    }
    // Everything after the three texts belongs to the grid, whose pen must be set before its first
    // call.
    for (size_t i = 3; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].Pen, (PenState{clBlack, 1, PenStyle::Dot}));
        EXPECT_EQ(drawn[i].Brush.Style, BrushStyle::Clear);
        EXPECT_EQ(drawn[i].Font.Height, 16);  // the grid is measured at the column height
    }
}

// Line2 has to be measured first because its right end is the edge the other two lines align to.
// The log order therefore pins the order of the calculation as well as the widths.
TEST_F(HissanTest, ColumnFormRightAlignsByMeasuringEachLine) {
    Draw("123", "45", "+");
    Calls measured;
    for (const RecordedCall& call : CallsOf(surface_, CallKind::TextWidth)) {
        measured.push_back(testing::CallText(call));
    }
    // Line2 before the underline is set, then Line1 and Line3, then the grid's "0".
    EXPECT_EQ(measured, (Calls{"TextWidth(+   4 5)=56", "TextWidth(1 2 3)=40",
                               "TextWidth(1 6 8)=40", "TextWidth(0)=8"}));
    EXPECT_EQ(CallsOf(surface_, CallKind::TextWidth).front().Font.Style, FontStyle::Plain);
}

// The expression sits above the cell: its height of 9 is subtracted from y, 60 - 9 = 51. The
// "=168" part is a separate call placed where the measured expression ends, 15 + 27 = 42. The font
// must then go back to 16 for the grid, otherwise its columns would shrink.
TEST_F(HissanTest, ExpressionFormWorkedExample) {
    choices_.Style = ProblemStyle::Expression;
    Draw("123", "45", "+");
    // TextWidth('123+45') at height 9 is 6 x 9 / 2 = 27 on the recording surface.
    EXPECT_EQ(DrawnTexts(surface_),
              Join({"TextOut(15,51,123+45)", "TextOut(42,51,=168)"}, kExampleGrid));
    const std::vector<RecordedCall> drawn = surface_.Drawn();
    EXPECT_EQ(drawn[0].Font.Height, 9);
    EXPECT_EQ(drawn[1].Font.Height, 9);
    EXPECT_EQ(drawn[2].Font.Height, 16);
}

// The grid has one column more than the longer operand has digits, for the sign: "12" and "45"
// give 3 columns, so the right edge is 15 + 3 x 16 = 63. The shorter second operand is padded with
// blanks between sign and digits, whereas a shorter first operand is simply moved right by the
// alignment.
TEST_F(HissanTest, CellTextsAndGrid) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        Operation operation;  // the sheet's, as it was generated
        Calls texts;          // the TextOut calls
        int32_t gridRight;    // right edge of the grid outline
        Calls verticals;      // the vertical LineTo calls
    };
    const Case cases[] = {
        {"equal lengths get no blanks",
         "12",
         "45",
         Operation::Add,
         {"TextOut(35,60,1 2)", "TextOut(19,76,+ 4 5)", "TextOut(35,92,5 7)"},
         63,
         {"LineTo(31,60,31,108)", "LineTo(47,60,47,108)"}},
        {"shorter first operand",
         "7",
         "123",
         Operation::Add,
         {"TextOut(67,60,7)", "TextOut(19,76,+ 1 2 3)", "TextOut(35,92,1 3 0)"},
         79,
         {"LineTo(31,60,31,108)", "LineTo(47,60,47,108)", "LineTo(63,60,63,108)"}},
        {"a sum one digit longer takes the sign's column",
         "999",
         "1",
         Operation::Add,
         {"TextOut(35,60,9 9 9)", "TextOut(19,76,+     1)", "TextOut(19,92,1 0 0 0)"},
         79,
         {"LineTo(31,60,31,108)", "LineTo(47,60,47,108)", "LineTo(63,60,63,108)"}},
        {"single digits",
         "5",
         "3",
         Operation::Add,
         {"TextOut(35,60,5)", "TextOut(19,76,+ 3)", "TextOut(35,92,8)"},
         47,
         {"LineTo(31,60,31,108)"}},
        {"a negative difference is as long as the second line",
         "12",
         "345",
         Operation::Subtract,
         {"TextOut(51,60,1 2)", "TextOut(19,76,- 3 4 5)", "TextOut(19,92,- 3 3 3)"},
         79,
         {"LineTo(31,60,31,108)", "LineTo(47,60,47,108)", "LineTo(63,60,63,108)"}},
        {"a shorter second operand subtracted",
         "50",
         "8",
         Operation::Subtract,
         {"TextOut(35,60,5 0)", "TextOut(19,76,-   8)", "TextOut(35,92,4 2)"},
         63,
         {"LineTo(31,60,31,108)", "LineTo(47,60,47,108)"}},
        {"the answer wraps like the 32-bit sum",
         "2147483647",
         "1",
         Operation::Add,
         {"TextOut(35,60,2 1 4 7 4 8 3 6 4 7)", "TextOut(19,76,+                   1)",
          "TextOut(19,92,- 2 1 4 7 4 8 3 6 4 8)"},
         15 + 11 * 16,
         {"LineTo(31,60,31,108)", "LineTo(47,60,47,108)", "LineTo(63,60,63,108)",
          "LineTo(79,60,79,108)", "LineTo(95,60,95,108)", "LineTo(111,60,111,108)",
          "LineTo(127,60,127,108)", "LineTo(143,60,143,108)", "LineTo(159,60,159,108)",
          "LineTo(175,60,175,108)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh surface per case keeps font state and logged calls from one case out of the
        // next; the fixture's Draw is bypassed because it is tied to surface_.
        RecordingSurface surface;
        surface.Brush().Style = BrushStyle::Clear;
        // The answer follows the operation in the state while the sign is just text passed in, so
        // the two have to be set to match.
        state_.GeneratedOperation = c.operation;
        Hissan(surface, 15, 60, c.first, c.second, c.operation == Operation::Add ? "+" : "-",
               choices_, state_);
        Calls texts;
        Calls verticals;
        for (const RecordedCall& call : surface.Drawn()) {
            if (call.Kind == CallKind::TextOut) texts.push_back(testing::CallText(call));
            // Horizontal grid lines also arrive as LineTo; equal x at both ends picks out the
            // vertical ones.
            if (call.Kind == CallKind::LineTo && call.X1 == call.X2) {
                verticals.push_back(testing::CallText(call));
            }
        }
        EXPECT_EQ(texts, c.texts);
        const std::vector<RecordedCall> rects = CallsOf(surface, CallKind::Rectangle);
        // Stops the test here when no outline was drawn, since the next lines index rects[0].
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].X2, c.gridRight);
        EXPECT_EQ(rects[0].Y2, 108);
        EXPECT_EQ(verticals, c.verticals);
    }
}

TEST_F(HissanTest, WithoutAnswersColumnFormDrawsTwoLines) {
    // Values other than 1 must hide the answer, so a plain non-zero test on ShowAnswers would fail
    // for 2 and -1.
    for (const int32_t show : {0, 2, -1}) {
        SCOPED_TRACE(show);
        // The surface accumulates calls, so without this the second round would also see the first
        // round's texts.
        surface_.ClearLog();
        state_.ShowAnswers = show;
        Draw("123", "45", "+");
        EXPECT_EQ(DrawnTexts(surface_),
                  Join({"TextOut(35,60,1 2 3)", "TextOut(19,76,+   4 5)"}, kExampleGrid));
    }
}

TEST_F(HissanTest, WithoutAnswersExpressionFormDrawsNoEquals) {
    choices_.Style = ProblemStyle::Expression;
    state_.ShowAnswers = 0;
    Draw("123", "45", "+");
    EXPECT_EQ(DrawnTexts(surface_), Join({"TextOut(15,51,123+45)"}, kExampleGrid));
}

// The starting pen differs from what the grid would set in both width (3 against 4) and style
// (solid against dotted), so any pen change made with the grid off is detected. The column height
// of 16 stays on the font.
TEST_F(HissanTest, FrameOffDrawsNoLineAndLeavesThePen) {
    surface_.Pen() = PenState{clBlack, 3, PenStyle::Solid};
    choices_.Grid = false;
    choices_.Width = 4;
    Draw("123", "45", "+");
    EXPECT_EQ(DrawnTexts(surface_),
              (Calls{"TextOut(35,60,1 2 3)", "TextOut(19,76,+   4 5)", "TextOut(35,92,1 6 8)"}));
    EXPECT_EQ(surface_.Pen(), (PenState{clBlack, 3, PenStyle::Solid}));
    EXPECT_EQ(surface_.Font().Height, 16);
}

// With answer and grid both off a single call remains, at 200 - 9 = 191. The operands appear
// unspaced and unpadded here, unlike in the column form.
TEST_F(HissanTest, ExpressionFormWithFrameOffDrawsOnlyItsLineAboveTheCell) {
    choices_.Style = ProblemStyle::Expression;
    choices_.Grid = false;
    state_.ShowAnswers = 0;
    Draw("7", "123", "-", 100, 200);
    EXPECT_EQ(DrawnTexts(surface_), (Calls{"TextOut(100,191,7-123)"}));
}

// Unusual colours act as markers: the cell may change pen width and style but must keep the pen
// colour and the whole brush. The final font height is 16 even in the expression form, because the
// grid sets it last.
TEST_F(HissanTest, LeavesTheStateItSetAndNothingElse) {
    surface_.Font().Style = FontStyle::Underline;  // the expression form must not touch it
    surface_.Pen().Color = Color{1, 2, 3};
    surface_.Brush() = BrushState{BrushStyle::Clear, Color{4, 5, 6}};
    choices_.Style = ProblemStyle::Expression;
    choices_.Width = 3;
    Draw("123", "45", "+");
    EXPECT_EQ(surface_.Drawn()[0].Font.Style, FontStyle::Underline);
    EXPECT_EQ(surface_.Font(), (FontState{kMinchoFace, 16, FontStyle::Underline}));
    EXPECT_EQ(surface_.Pen(), (PenState{Color{1, 2, 3}, 3, PenStyle::Dot}));
    EXPECT_EQ(surface_.Brush(), (BrushState{BrushStyle::Clear, Color{4, 5, 6}}));

    // The underline is still on the font from the first part, so ending with plain shows that the
    // column form sets the style itself.
    choices_.Style = ProblemStyle::Column;
    Draw("123", "45", "+");
    EXPECT_EQ(surface_.Font(), (FontState{kMinchoFace, 16, FontStyle::Plain}));
}

// Scaled like the lengths, a width of 2 would become 31 at 15.5.
TEST_F(HissanTest, GridLineWidthIsThePenWidthUnscaled) {
    state_.Scale = 15.5f;
    choices_.Width = 2;
    Draw("123", "45", "+", 232, 930);
    for (const RecordedCall& call : surface_.Drawn()) {
        if (call.Kind == CallKind::TextOut) continue;
        EXPECT_EQ(call.Pen.Width, 2);
        EXPECT_EQ(call.Pen.Style, PenStyle::Dot);
    }
}

TEST_F(HissanTest, AtPageScaleHeightsAreScaled) {
    state_.Scale = 15.5f;
    Draw("123", "45", "+", 232, 930);
    // FH 248, indent 62, characters 124 wide: Line2 (7 characters) is 868 wide.
    const int32_t right = 232 + 62 + 868;
    EXPECT_EQ(DrawnTexts(surface_)[0], "TextOut(" + std::to_string(right - 620) + ",930,1 2 3)");
    EXPECT_EQ(DrawnTexts(surface_)[1], "TextOut(294,1178,+   4 5)");
    EXPECT_EQ(DrawnTexts(surface_)[2], "TextOut(542,1426,1 6 8)");
    EXPECT_EQ(surface_.Drawn()[0].Font.Height, 248);
    EXPECT_EQ(DrawnTexts(surface_)[3], "Rectangle(232,930," + std::to_string(232 + 4 * 248) + "," +
                                           std::to_string(930 + 3 * 248) + ")");

    surface_.ClearLog();
    choices_.Style = ProblemStyle::Expression;
    Draw("123", "45", "+", 232, 930);
    // The height is 15.5 x 9 = 139.5, rounded to the even 140, and the text is lifted by that
    // rounded value: 930 - 140 = 790.
    EXPECT_EQ(DrawnTexts(surface_)[0], "TextOut(232,790,123+45)");
    EXPECT_EQ(surface_.Drawn()[0].Font.Height, 140);
}

// Both operands must be converted even when the answer is hidden, and before the surface is
// touched. Bad text thus leaves no half-drawn cell behind: no call is logged, not even a
// measurement, and the font height keeps its default.
TEST_F(HissanTest, ConvertsBothTextsBeforeDrawing) {
    struct Case {
        const char* first;
        const char* second;
        int show;
        int style;
    };
    const Case cases[] = {
        {"abc", "45", 1, 0},
        {"123", "", 0, 0},
        {"", "", 1, 1},
        {"12", "9x", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " / " << c.second);
        RecordingSurface surface;
        state_.ShowAnswers = c.show;
        choices_.Style = static_cast<ProblemStyle>(c.style);
        EXPECT_THROW(Hissan(surface, 15, 60, c.first, c.second, "+", choices_, state_),
                     ConvertError);
        EXPECT_TRUE(surface.Calls().empty());
        EXPECT_EQ(surface.Font().Height, FontState{}.Height);
    }
}

// The cell is 64 wide and 48 high, so both far edges pass the 32-bit maximum. Signed overflow is
// undefined in C++, hence the wrapping addition: 2147483627 + 64 becomes -2147483605.
TEST_F(HissanTest, CoordinatesWrapInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Draw("123", "45", "+", kMax - 20, kMax - 20);
    const std::vector<RecordedCall> rects = CallsOf(surface_, CallKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].X2, WrapAdd(kMax - 20, 64));
    EXPECT_EQ(rects[0].Y2, WrapAdd(kMax - 20, 48));
    // Confirms that the chosen corner really crosses the limit, so the two comparisons above
    // exercise the wrap.
    EXPECT_LT(rects[0].X2, 0);
}

}  // namespace
}  // namespace sumivex
