// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/sheet_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/conversion.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/problem_cell.h"
#include "tests/support/call_text.h"
#include "tests/support/fake_choices.h"
#include "tests/support/recording_surface.h"

namespace sumivex {
namespace {

using testing::CallKind;
using testing::CallsOf;
using testing::CallText;
using testing::FakeChoices;
using testing::RecordedCall;
using testing::RecordingSurface;
using Point = std::pair<int32_t, int32_t>;

// The texts every slot of a full table gets: slot k holds k x 100 + k and k.
void FillTable(SheetState& state, int firstSlot, int lastSlot) {
    // Both ends are included and slots outside the range keep their contents, which lets a test
    // lay one sheet over another. Numbers and texts are set together so that they agree: slot 12
    // gets 1212 and 12, both as integers and as strings. The differing first operands let a drawn
    // text be traced back to its slot.
    for (int k = firstSlot; k <= lastSlot; ++k) {
        state.Table[k].First = k * 100 + k;
        state.Table[k].Second = k;
        state.Table[k].FirstText = IntToStr(k * 100 + k);
        state.Table[k].SecondText = IntToStr(k);
    }
}

// Shares one surface, one set of choices and one sheet state between the helpers and the test
// body. A test adjusts state_ or choices_, calls Print, and then reads the calls back from
// surface_. The log grows with each Print, so a test that prints more than once clears it in
// between wherever it reads positions or texts by index.
class MakePrintTest : public ::testing::Test {
  protected:
    // Every slot gets texts because a slot without them is left blank, which would upset the
    // counts of cells. Answers are switched on so that a column-form cell draws three texts, the
    // stride FirstLines relies on.
    MakePrintTest() {
        FillTable(state_, 1, ProblemTable::kSlots);
        state_.ShowAnswers = 1;
    }

    void Print(int32_t w = kPaneWidth, int32_t h = kPaneHeight) {
        MakePrint(surface_, w, h, choices_, state_);
    }

    // The top-left corners of the cells drawn: the grid outlines after the white page.
    std::vector<Point> CellPoints() const {
        std::vector<Point> points;
        const std::vector<RecordedCall> rects = CallsOf(surface_, CallKind::Rectangle);
        // Starts at 1 because rectangle 0 is the white page. The rest come in drawing order, row
        // by row, which is the order Grid builds.
        for (size_t i = 1; i < rects.size(); ++i) points.push_back({rects[i].X1, rects[i].Y1});
        return points;
    }

    // The first operands drawn, in drawing order (the first text of each column-form cell).
    std::vector<std::string> FirstLines() const {
        std::vector<std::string> lines;
        const std::vector<RecordedCall> texts = CallsOf(surface_, CallKind::TextOut);
        // The first four texts are the heading. After them a column-form cell with its answer
        // draws three: first operand, second operand with the sign, result. The helper therefore
        // gives wrong lines for the expression form or for a sheet without answers.
        for (size_t i = 4; i < texts.size(); i += 3) lines.push_back(texts[i].Text);
        return lines;
    }

    RecordingSurface surface_;
    FakeChoices choices_;
    SheetState state_;
};

std::vector<Point> Grid(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys) {
    std::vector<Point> points;
    // The rows form the outer loop because the sheet is drawn left to right and then downwards.
    // Swapping the loops would give the same points in an order that no longer equals CellPoints.
    for (const int32_t y : ys) {
        for (const int32_t x : xs) points.push_back({x, y});
    }
    return points;
}

TEST_F(MakePrintTest, PreviewRowsAndColumns) {
    struct Case {
        int32_t count;
        std::vector<int32_t> rows;
    };
    // At scale 1 the rows are (441 - 40) / rows apart in whole pixels, starting at 60. For 18
    // problems that is 401 / 6 = 66, giving 60, 126, 192 and so on. The columns are (320 - 15) / 3
    // = 101 apart, hence 15, 116 and 217 for every count.
    const Case cases[] = {
        {9, {60, 193, 326}},
        {12, {60, 160, 260, 360}},
        {15, {60, 140, 220, 300, 380}},
        {18, {60, 126, 192, 258, 324, 390}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        surface_.ClearLog();
        state_.ProblemCount = c.count;
        Print();
        EXPECT_EQ(state_.Scale, 1.0f);
        EXPECT_EQ(CellPoints(), Grid({15, 116, 217}, c.rows));
    }
}

TEST_F(MakePrintTest, PreviewWhitePageAndHeading) {
    state_.PrintNo = 7;
    Print();
    const std::vector<RecordedCall> drawn = surface_.Drawn();
    // Stops the test before the indexing below if the page or part of the heading is absent.
    ASSERT_GE(drawn.size(), 5u);
    EXPECT_EQ(CallText(drawn[0]), "Rectangle(0,0,319,440)");
    EXPECT_EQ(CallText(drawn[1]), "TextOut(14,10,たし算)");
    EXPECT_EQ(CallText(drawn[2]), "TextOut(64,10,問題No.7)");
    EXPECT_EQ(CallText(drawn[3]), "TextOut(140,20,（　　　　　　　　　　　）)");
    EXPECT_EQ(CallText(drawn[4]), "TextOut(14,30,計算しましょう)");
}

TEST_F(MakePrintTest, PageWorkedExample) {
    state_.ProblemCount = 9;
    Print(4960, 7016);
    // The width gives 4960 / 320 = 15.5 and the height 7016 / 441, about 15.9. The smaller one is
    // used, so the sheet fits in both directions.
    EXPECT_EQ(state_.Scale, 15.5f);

    const std::vector<RecordedCall> drawn = surface_.Drawn();
    ASSERT_GE(drawn.size(), 5u);
    // The page is 319 x 440 units, and 319 x 15.5 = 4944.5 is expected as 4944. The left margin
    // shows the same for a half: 15 x 15.5 = 232.5 becomes 232 in the grid below.
    EXPECT_EQ(CallText(drawn[0]), "Rectangle(0,0,4944,6820)");
    EXPECT_EQ(drawn[0].Brush, (BrushState{BrushStyle::Solid, clWhite}));
    EXPECT_EQ(drawn[0].Pen.Color, clWhite);

    struct Heading {
        const char* text;
        const char* face;
        int32_t height;
    };
    const Heading heading[] = {
        {"TextOut(217,155,たし算)", kGothicFace, 93},
        {"TextOut(992,155,問題No.1)", kMinchoFace, 93},
        {"TextOut(2170,310,（　　　　　　　　　　　）)", kMinchoFace, 217},
        {"TextOut(217,465,計算しましょう)", kMinchoFace, 186},
    };
    // The offset of one skips the white page. Pen and brush are checked with each text because the
    // page was drawn with a white pen and a solid brush, and both must have been switched back
    // before the heading.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CallText(drawn[i + 1]), heading[i].text);
        EXPECT_EQ(drawn[i + 1].Font.Name, heading[i].face);
        EXPECT_EQ(drawn[i + 1].Font.Height, heading[i].height);
        EXPECT_EQ(drawn[i + 1].Pen.Color, clBlack);
        EXPECT_EQ(drawn[i + 1].Brush.Style, BrushStyle::Clear);
    }

    // Columns are (4960 - 232) / 3 = 1576 apart: 232, 1808, 3384. Rows start at 60 x 15.5 = 930
    // and are (7016 - 620) / 3 = 2132 apart: 930, 3062, 5194.
    EXPECT_EQ(CellPoints(), Grid({232, 1808, 3384}, {930, 3062, 5194}));
    const std::vector<RecordedCall> texts = CallsOf(surface_, CallKind::TextOut);
    for (size_t i = 4; i < texts.size(); ++i) EXPECT_EQ(texts[i].Font.Height, 248);

    // Without clearing, the column-form calls of the first print would still be at the front of
    // the log, and both the count and CellPoints would mix the two sheets.
    surface_.ClearLog();
    choices_.Style = ProblemStyle::Expression;
    state_.ShowAnswers = 0;  // a printed problem page: one expression line per cell
    Print(4960, 7016);
    const std::vector<RecordedCall> expression = CallsOf(surface_, CallKind::TextOut);
    ASSERT_EQ(expression.size(), 4u + 9u);
    for (size_t i = 4; i < expression.size(); ++i) {
        EXPECT_EQ(expression[i].Font.Height, 140);
        // Cell k belongs to text k + 4, as each cell has a single text here. The expression sits
        // one font height above the cell's outline: in the first row at 930 - 140 = 790.
        EXPECT_EQ(expression[i].Y1, CellPoints()[i - 4].second - 140);
    }
}

TEST_F(MakePrintTest, ScaleFollowsTheTighterDirection) {
    struct Case {
        int32_t w;
        int32_t h;
        float expected;
    };
    // A width of zero or less yields scale 1 whatever the height is, even for INT32_MIN by 0. The
    // height has no such rule: 0 gives scale 0 and -441 gives -1. For 1000 x 1000 the height
    // decides, as 1000 / 441 is about 2.27 and 1000 / 320 is 3.125.
    const Case cases[] = {
        {320, 441, 1.0f},
        {4960, 7016, 15.5f},
        {640, 441, 1.0f},  // wider than the sheet: the height decides
        {320, 882, 1.0f},  // taller: the width decides
        {1000, 1000, static_cast<float>(1000.0 / 441)},
        {0, 441, 1.0f},
        {-5, 99999, 1.0f},
        {std::numeric_limits<int32_t>::min(), 0, 1.0f},
        {320, 0, 0.0f},
        {320, -441, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        // A value no case expects, so that a print which left the old scale in place would be
        // noticed.
        state_.Scale = 123.0f;
        Print(c.w, c.h);
        EXPECT_EQ(state_.Scale, c.expected);
    }
}

TEST_F(MakePrintTest, WithoutAFullRowOnlyThePageAndHeading) {
    // Rows are counted as count / 3, truncating toward zero, so 0, 1, 2 and -1 give no rows, while
    // -3 and INT32_MIN give a negative number of them. Neither may draw a cell or fail in the
    // division of the height.
    for (const int32_t count : {0, 1, 2, -1, -3, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(count);
        RecordingSurface surface;
        state_.ProblemCount = count;
        MakePrint(surface, kPaneWidth, kPaneHeight, choices_, state_);
        const std::vector<RecordedCall> drawn = surface.Drawn();
        ASSERT_EQ(drawn.size(), 5u);
        EXPECT_EQ(drawn[0].Kind, CallKind::Rectangle);
        // Height 12 is that of the last heading line, so no cell has touched the font after it.
        // The surface is new in each round, which keeps an earlier sheet's font out of this check.
        EXPECT_EQ(surface.Font(), (FontState{kMinchoFace, 12, FontStyle::Plain}));
    }
}

TEST_F(MakePrintTest, SlotsAfterTheLastFullRowAreNotDrawn) {
    struct Case {
        int32_t count;
        std::vector<std::string> firsts;
        std::vector<Point> points;
    };
    // Seven problems make 7 / 3 = 2 full rows, (441 - 40) / 2 = 200 apart, so the rows are at 60
    // and 260 and slot 7 is left out even though it has texts.
    const Case cases[] = {
        // One row: RowHeight is 441 - 40, and only its first row is used.
        {4, {"1 0 1", "2 0 2", "3 0 3"}, Grid({15, 116, 217}, {60})},
        {5, {"1 0 1", "2 0 2", "3 0 3"}, Grid({15, 116, 217}, {60})},
        {7,
         {"1 0 1", "2 0 2", "3 0 3", "4 0 4", "5 0 5", "6 0 6"},
         Grid({15, 116, 217}, {60, 260})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        surface_.ClearLog();
        state_.ProblemCount = c.count;
        Print();
        EXPECT_EQ(FirstLines(), c.firsts);
        EXPECT_EQ(CellPoints(), c.points);
    }
}

TEST_F(MakePrintTest, RowsBeyondTheNewSheetShowTheOlderProblems) {
    // An 18-problem sheet, then a 9-problem one over it, then the count raised to 18 again.
    FillTable(state_, 1, 18);
    // Only the texts are replaced, giving slots 1 to 9 the first operands 91 to 99. Slots 10 to 18
    // keep what the larger sheet left, and raising the count brings them back into view.
    for (int k = 1; k <= 9; ++k) state_.Table[k].FirstText = IntToStr(90 + k);
    state_.ProblemCount = 18;
    Print();
    const std::vector<std::string> firsts = FirstLines();
    ASSERT_EQ(firsts.size(), 18u);
    EXPECT_EQ(firsts[0], "9 1");
    EXPECT_EQ(firsts[9], "1 0 1 0");   // slot 10 of the older sheet
    EXPECT_EQ(firsts[17], "1 8 1 8");  // slot 18
}

TEST_F(MakePrintTest, SlotsWithoutTextsStayBlankAndNeverFail) {
    SheetState state;  // a table that no generation has reached
    // Slots 5 to 18 keep the empty texts of a new state, and slots 2 and 3 each lose one text
    // below. Of the 18 slots the count covers, that leaves 1 and 4 to draw.
    FillTable(state, 1, 4);
    state.Table[2].FirstText.clear();  // only one text missing: still no problem
    state.Table[3].SecondText.clear();
    state.ProblemCount = 18;
    state.ShowAnswers = 1;
    EXPECT_NO_THROW(MakePrint(surface_, kPaneWidth, kPaneHeight, choices_, state));
    const std::vector<RecordedCall> texts = CallsOf(surface_, CallKind::TextOut);
    // Four heading texts plus three for each of the two drawn cells. Text 7 is thus the first
    // operand of the second drawn cell, which is slot 4: a blank slot takes up its place on the
    // sheet but adds no calls.
    ASSERT_EQ(texts.size(), 4u + 2u * 3u);
    EXPECT_EQ(texts[4].Text, "1 0 1");
    EXPECT_EQ(texts[7].Text, "4 0 4");
    EXPECT_EQ(texts[7].Y1, 126);  // slot 4 in its own place, first column of row 2
    EXPECT_EQ(CellPoints(), (std::vector<Point>{{15, 60}, {15, 126}}));
}

TEST_F(MakePrintTest, LeftMarginMovesTheColumnsNotTheirWidth) {
    state_.LeftMargin = 70;
    state_.ProblemCount = 9;
    state_.Table[3].FirstText = "12345";
    state_.Table[3].SecondText = "12345";
    Print();
    // The columns stay 101 apart, the width derived from the fixed 15 units, (320 - 15) / 3, and
    // not from the margin of 70. Deriving it from the margin would give (320 - 70) / 3 = 83.
    EXPECT_EQ(CellPoints(), Grid({70, 171, 272}, {60, 193, 326}));
    const std::vector<RecordedCall> rects = CallsOf(surface_, CallKind::Rectangle);
    // Rectangle 3 is slot 3, since rectangle 0 is the page. Its right edge is 272 + 96 = 368, so a
    // wide problem is neither clipped nor moved back at this margin.
    EXPECT_EQ(rects[3].X2, 272 + 6 * 16);  // runs past the pane's right edge at 320
}

TEST_F(MakePrintTest, SheetNumberInPlainDecimal) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "問題No.0"},
        {-3, "問題No.-3"},
        {123456, "問題No.123456"},
        {std::numeric_limits<int32_t>::min(), "問題No.-2147483648"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        surface_.ClearLog();
        state_.PrintNo = number;
        Print();
        EXPECT_EQ(CallsOf(surface_, CallKind::TextOut)[1].Text, text);
    }
}

TEST_F(MakePrintTest, TheSheetIsDrawnWithTheOperationItWasGeneratedWith) {
    struct Case {
        Operation generated;
        std::vector<std::pair<size_t, std::string>> texts;  // TextOut calls by their index
    };
    // Text 4 is the first operand of slot 1, 5 its second with the sign and 6 its result; 7 to 9
    // repeat this for slot 2. Subtracting gives 12 - 345 = -333, drawn with its minus sign, and
    // adding gives 357. The blanks in "-     2" keep the digit in its column under the longer
    // operand.
    const Case cases[] = {
        {Operation::Subtract,
         {{0, "ひき算"},
          {5, "- 3 4 5"},
          {6, "- 3 3 3"},
          {8, "-     2"},  // slot 2: 202 - 2
          {9, "2 0 0"}}},
        {Operation::Add, {{0, "たし算"}, {5, "+ 3 4 5"}, {6, "3 5 7"}}},
    };
    state_.ProblemCount = 3;
    state_.ShowAnswers = 1;
    state_.Table[1].FirstText = "12";
    state_.Table[1].SecondText = "345";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0].second);
        surface_.ClearLog();
        // The same table is drawn under both operations, so the heading, the sign and the result
        // must all follow this one field.
        state_.GeneratedOperation = c.generated;
        Print();
        const std::vector<RecordedCall> texts = CallsOf(surface_, CallKind::TextOut);
        for (const auto& [index, text] : c.texts) {
            ASSERT_LT(index, texts.size());
            EXPECT_EQ(texts[index].Text, text) << "call " << index;
        }
    }
}

// A call as text with the font, pen and brush it was made with.
std::string FullCall(const RecordedCall& call) {
    const auto colour = [](Color c) {
        return std::to_string(c.Red) + "." + std::to_string(c.Green) + "." + std::to_string(c.Blue);
    };
    // Everything that affects the look of a call goes into one string, so that two sheets can be
    // compared as lists and a mismatch shows the differing call with its whole state.
    return CallText(call) + " font " + call.Font.Name + "/" + std::to_string(call.Font.Height) +
           "/" + std::to_string(static_cast<int>(call.Font.Style)) + " pen " +
           colour(call.Pen.Color) + "/" + std::to_string(call.Pen.Width) + "/" +
           std::to_string(static_cast<int>(call.Pen.Style)) + " brush " +
           std::to_string(static_cast<int>(call.Brush.Style)) + "/" + colour(call.Brush.Color);
}

std::vector<std::string> FullCalls(const RecordingSurface& surface) {
    std::vector<std::string> calls;
    for (const RecordedCall& call : surface.Drawn()) calls.push_back(FullCall(call));
    return calls;
}

// The sheet as the pane was always drawn: the rows (h - ScaleLen(40)) div Rows apart, without
// any bound, each cell drawn by Hissan.
void SpreadRowsSheet(DrawingSurface& canvas, int32_t w, int32_t h, const SheetChoices& choices,
                     SheetState& state) {
    // The ratio is computed in double and narrowed to float only at the end. Scale has to be set
    // before the first len call, because ScaleLen reads it from the state.
    state.Scale = static_cast<float>(
        std::min(static_cast<double>(w) / kPaneWidth, static_cast<double>(h) / kPaneHeight));
    const auto len = [&](double units) { return ScaleLen(units, state); };
    canvas.Brush() = {BrushStyle::Solid, clWhite};
    canvas.Pen().Color = clWhite;
    canvas.Rectangle(0, 0, len(319), len(440));
    // Only the colour is put back to black. The width and style of the pen are left as they were,
    // which matters to the call-for-call comparison because the logged state includes them.
    canvas.Pen().Color = clBlack;
    canvas.Brush().Style = BrushStyle::Clear;
    canvas.Font().Name = kGothicFace;
    canvas.Font().Height = len(6);
    canvas.TextOut(len(14), len(10),
                   state.GeneratedOperation == Operation::Add ? "たし算" : "ひき算");
    canvas.Font().Name = kMinchoFace;
    canvas.Font().Height = len(6);
    canvas.TextOut(len(64), len(10), "問題No." + IntToStr(state.PrintNo));
    canvas.Font().Height = len(14);
    canvas.TextOut(len(140), len(20), "（　　　　　　　　　　　）");
    canvas.Font().Height = len(12);
    canvas.TextOut(len(14), len(30), "計算しましょう");
    const int32_t rows = state.ProblemCount / 3;
    // Returning here keeps a sheet without a full row from dividing by zero below.
    if (rows == 0) return;
    // Both divisions drop the remainder, so up to two pixels at the right and up to rows - 1 at
    // the foot stay unused. The column width uses the fixed 15 units, while the cells themselves
    // start at LeftMargin.
    const int32_t columnWidth = (w - len(15)) / 3;
    const int32_t rowHeight = (h - len(40)) / rows;
    for (int32_t i = 1; i <= rows; ++i) {
        for (int32_t j = 1; j <= 3; ++j) {
            // The table is counted from 1: row 2, column 1 is (2 - 1) x 3 + 1 = slot 4.
            const ProblemSlot& slot = state.Table[(i - 1) * 3 + j];
            Hissan(canvas, len(state.LeftMargin) + (j - 1) * columnWidth,
                   len(state.TopOffset) + (i - 1) * rowHeight, slot.FirstText, slot.SecondText,
                   state.GeneratedOperation == Operation::Add ? "+" : "-", choices, state);
        }
    }
}

TEST(PaneDrawingTest, ThePaneIsDrawnCallForCallAsItAlwaysWas) {
    // Every count a sheet can show, both forms, both frames, the margins' ends and default,
    // every line width, on screens of one and two device pixels per pane pixel.
    int sheets = 0;
    for (const int32_t count : {3, 4, 6, 7, 9, 12, 15, 18}) {
        for (const int style : {0, 1}) {
            for (const int frame : {0, 1}) {
                for (const int32_t margin : {1, 15, 70}) {
                    for (const int width : {1, 2, 3, 4}) {
                        for (const int32_t scale : {1, 2}) {
                            SCOPED_TRACE(::testing::Message()
                                         << count << " problems, form " << style << ", frame "
                                         << frame << ", margin " << margin << ", width " << width
                                         << ", scale " << scale);
                            FakeChoices choices;
                            choices.Style = static_cast<ProblemStyle>(style);
                            choices.Grid = frame == 0;
                            choices.Width = width;
                            SheetState state;
                            FillTable(state, 1, 18);
                            // Gives sheets of two or more rows one cell of full five-digit
                            // operands, whose sum 199998 has six digits and whose difference is 0.
                            // Counts 3 and 4 have only one row and do not reach slot 5.
                            state.Table[5] = {99999, 99999, "99999", "99999"};
                            state.ProblemCount = count;
                            state.LeftMargin = margin;
                            state.ShowAnswers = 1;
                            state.GeneratedOperation =
                                count % 2 == 0 ? Operation::Add : Operation::Subtract;
                            // Both drawings write Scale into their state, so each gets its own
                            // copy. The copy is taken after all settings are made, or the two
                            // sheets would differ in more than how they are drawn.
                            SheetState reference = state;
                            RecordingSurface drawn;
                            RecordingSurface expected;
                            MakePrint(drawn, kPaneWidth * scale, kPaneHeight * scale, choices,
                                      state);
                            SpreadRowsSheet(expected, kPaneWidth * scale, kPaneHeight * scale,
                                            choices, reference);
                            ASSERT_EQ(FullCalls(drawn), FullCalls(expected));
                            ++sheets;
                        }
                    }
                }
            }
        }
    }
    // Guards against a loop that silently runs too few rounds: 8 x 2 x 2 x 3 x 4 x 2 = 768 sheets.
    EXPECT_EQ(sheets, 8 * 2 * 2 * 3 * 4 * 2);
}

// A paper in points, portrait, as the print service offers it.
struct Paper {
    const char* name;
    double width;
    double height;
};

const Paper kPapers[] = {
    {"A4", 595, 842},        {"A5", 420, 595},     {"B5 (JIS)", 516, 729},
    {"B4 (JIS)", 729, 1032}, {"Letter", 612, 792}, {"Legal", 612, 1008},
};

// The margins of the printable area in points: Qt's defaults, none, and hardware margins a
// printer description declares.
struct Margins {
    const char* name;
    double left;
    double top;
    double right;
    double bottom;
};

const Margins kMargins[] = {
    {"Qt's default margins", 10, 10, 10, 10},
    {"no margins", 0, 0, 0, 0},
    {"18 pt sides, 36 pt head and foot", 18, 36, 18, 36},
    {"12 pt, 24 pt foot", 12, 12, 12, 24},
};

// Whether `call` stays inside a surface of `w` x `h`; texts are measured as the recording
// surface measures them, half the height a character.
bool Inside(RecordingSurface& surface, const RecordedCall& call, int32_t w, int32_t h) {
    switch (call.Kind) {
        case CallKind::Rectangle:
            return call.X1 >= 0 && call.Y1 >= 0 && call.X2 <= w && call.Y2 <= h;
        case CallKind::LineTo:
            // A line can run in either direction, so the smaller and larger of its ends are tested
            // rather than the first and the second.
            return std::min(call.X1, call.X2) >= 0 && std::min(call.Y1, call.Y2) >= 0 &&
                   std::max(call.X1, call.X2) <= w && std::max(call.Y1, call.Y2) <= h;
        case CallKind::TextOut: {
            // The width depends on the font, so the one the call was made with is restored first.
            // This changes the surface and adds a TextWidth call to its log, which is why callers
            // pass a separate surface and not the one under test.
            surface.Font() = call.Font;
            // The sum is taken in 64 bits, so a text starting far to the right cannot wrap round
            // and appear to fit.
            const int64_t right = int64_t{call.X1} + surface.TextWidth(call.Text);
            return call.X1 >= 0 && call.Y1 >= 0 && right <= w &&
                   int64_t{call.Y1} + call.Font.Height <= h;
        }
        default:
            return true;
    }
}

TEST(PaperFitTest, EveryCountFormAndWidthStaysInsideThePrintableAreaOfEveryPaper) {
    int sheets = 0;
    for (const Paper& paper : kPapers) {
        for (const Margins& margins : kMargins) {
            for (const int dpi : {300, 1200}) {
                const auto pixels = [&](double points) {
                    // A point is 1/72 inch. A4 with margins of 10 at 300 dpi is 575 points wide,
                    // 575 x 300 / 72 = 2395.8, so 2396 pixels.
                    return static_cast<int32_t>(std::lround(points * dpi / 72));
                };
                const int32_t w = pixels(paper.width - margins.left - margins.right);
                const int32_t h = pixels(paper.height - margins.top - margins.bottom);
                for (const int32_t count : {9, 12, 15, 18}) {
                    for (const int style : {0, 1}) {
                        for (const int width : {1, 2, 3, 4}) {
                            SCOPED_TRACE(::testing::Message()
                                         << paper.name << ", " << margins.name << ", " << dpi
                                         << " dpi (" << w << " x " << h << "), " << count
                                         << " problems, form " << style << ", width " << width);
                            FakeChoices choices;
                            choices.Style = static_cast<ProblemStyle>(style);
                            choices.Width = width;
                            SheetState state;
                            state.ProblemCount = count;
                            state.ShowAnswers = 1;
                            // The widest cells: five-digit operands with a six-digit sum.
                            FillTable(state, 1, 18);
                            // Replaces what FillTable wrote. Slot 1 becomes 99998 + 99999 =
                            // 199997, and the smallest sum, in slot 18, is 199980, so every cell
                            // needs six digits.
                            for (int k = 1; k <= 18; ++k)
                                state.Table[k] = {99999 - k, 99999, IntToStr(99999 - k), "99999"};
                            RecordingSurface surface;
                            MakePrint(surface, w, h, choices, state);
                            const std::vector<RecordedCall> drawn = surface.Drawn();
                            RecordingSurface measure;
                            // More than the page and the four heading texts must be there. A sheet
                            // without cells would otherwise pass the loop below unnoticed.
                            ASSERT_GT(drawn.size(), 5u);
                            ASSERT_TRUE(Inside(measure, drawn[0], w, h)) << "the white page";
                            // Calls 1 to 4 are the heading, whose full-width brackets the
                            // recording surface measures too narrow; the tests of the heading
                            // check its place. The cells follow.
                            for (size_t k = 5; k < drawn.size(); ++k) {
                                ASSERT_TRUE(Inside(measure, drawn[k], w, h)) << CallText(drawn[k]);
                            }
                            // Each count here is a multiple of three, so every problem lies in a
                            // full row and must have its outline. This rules out a sheet that fits
                            // because cells were dropped.
                            EXPECT_EQ(CallsOf(surface, CallKind::Rectangle).size(),
                                      static_cast<size_t>(count) + 1)
                                << "the white page and every cell";
                            ++sheets;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(sheets, 6 * 4 * 2 * 4 * 2 * 4);
}

TEST(PaperFitTest, EighteenProblemsOnA4WithHardwareMarginsEndAboveItsFoot) {
    // A4 less 18 pt at the sides and 36 pt at head and foot, at 1200 dpi: 559 x 770 pt. The rows
    // spread over the height would put the last row's grid at 11466 and its foot at 12864,
    // 31 pixels below the printable area; the rows now close up just enough.
    struct Case {
        int32_t count;
        int32_t lastRowTop;
    };
    // The scale is 12833 / 441, about 29.1, so the first row is at 1746 and 12833 - 1164 = 11669
    // pixels are shared out. Fifteen and twelve problems keep that spacing: 11669 / 5 = 2333 and
    // 11669 / 4 = 2917. Eighteen would get 1944, but a cell is 12864 - 11466 = 1398 high, which
    // leaves (12833 - 1398 - 1746) / 5 = 1937.
    const Case cases[] = {{18, 1746 + 5 * 1937}, {15, 1746 + 4 * 2333}, {12, 1746 + 3 * 2917}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SheetState state;
        FillTable(state, 1, 18);
        state.ProblemCount = c.count;
        FakeChoices choices;
        RecordingSurface surface;
        MakePrint(surface, 9317, 12833, choices, state);
        const std::vector<RecordedCall> cells = CallsOf(surface, CallKind::Rectangle);
        ASSERT_EQ(cells.size(), static_cast<size_t>(c.count) + 1);
        EXPECT_EQ(cells.back().Y1, c.lastRowTop);
        EXPECT_LE(cells.back().Y2, 12833);
    }
}

TEST_F(MakePrintTest, LeavesTheSurfaceAsTheNextSheetFindsIt) {
    state_.ProblemCount = 3;
    choices_.Width = 3;
    Print();
    // What the last cell leaves behind is part of the behaviour, because MakePrint does not reset
    // the whole state when it starts: the second print below inherits the pen's width and style.
    EXPECT_EQ(surface_.Brush().Style, BrushStyle::Clear);
    EXPECT_EQ(surface_.Pen(), (PenState{clBlack, 3, PenStyle::Dot}));
    EXPECT_EQ(surface_.Font(), (FontState{kMinchoFace, 16, FontStyle::Plain}));

    // The next sheet outlines its white page with the dotted pen the cells left, in white,
    // over a solid white fill.
    surface_.ClearLog();
    Print();
    const RecordedCall page = surface_.Drawn()[0];
    EXPECT_EQ(page.Pen, (PenState{clWhite, 3, PenStyle::Dot}));
    EXPECT_EQ(page.Brush, (BrushState{BrushStyle::Solid, clWhite}));
}

TEST_F(MakePrintTest, AFailingCellEndsTheSheetThere) {
    state_.ProblemCount = 9;
    state_.Table[2].SecondText = "x";
    EXPECT_THROW(Print(), ConvertError);
    // Slot 1 is complete and slot 2 has not even drawn its first operand, although it is the
    // second one that does not convert. What was drawn before the failure stays on the surface.
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"1 0 1"}));
}

// Whether MakePrint and CheckSheetTexts agree on `state`: both fail with the same message, or
// neither fails.
void ExpectSameVerdict(SheetState state) {
    // An empty string stands for "did not fail", so one comparison covers both the verdict and the
    // message. The state is taken by value because MakePrint writes to it, and the caller's copy
    // must stay as it was. Exceptions of other types are not caught and fail the test.
    std::string drawn;
    std::string checked;
    RecordingSurface surface;
    FakeChoices choices;
    try {
        MakePrint(surface, kPaneWidth, kPaneHeight, choices, state);
    } catch (const ConvertError& error) {
        drawn = error.what();
    }
    try {
        CheckSheetTexts(state);
    } catch (const ConvertError& error) {
        checked = error.what();
    }
    EXPECT_EQ(checked, drawn);
}

TEST(CheckSheetTextsTest, FailsExactlyWhereTheDrawingWouldFail) {
    struct Case {
        const char* name;
        int32_t count;
        int slot;
        bool second;       // the second operand's text is changed, else the first's
        const char* text;  // the slot's new text
        bool fails;
    };
    // The check has to visit the same slots as the drawing: full rows only, blank slots passed
    // over, and no slot beyond the table however large the count is. Ten problems make three rows,
    // so a bad text in slot 10 goes unnoticed by both.
    const Case cases[] = {
        {"a sheet of texts that convert", 9, 1, false, "101", false},
        {"a first operand of the first row", 9, 1, false, "q", true},
        {"a second operand of the last row", 9, 9, true, "9a", true},
        {"a slot after the last full row", 10, 10, false, "q", false},
        {"a slot beyond the sheet", 9, 12, true, "q", false},
        {"a slot with no text stays blank", 9, 5, true, "", false},
        {"the last slot of an absurd count", 2000000000, ProblemTable::kSlots, false, "q", true},
        {"no full row", 2, 1, false, "q", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetState state;
        FillTable(state, 1, ProblemTable::kSlots);
        state.ProblemCount = c.count;
        ProblemSlot& slot = state.Table[c.slot];
        (c.second ? slot.SecondText : slot.FirstText) = c.text;
        bool failed = false;
        try {
            CheckSheetTexts(state);
        } catch (const ConvertError& error) {
            failed = true;
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(c.text) + "' は整数ではありません");
        }
        // The fixed expectation comes first, since agreement alone would also hold if the drawing
        // and the check were wrong in the same way.
        EXPECT_EQ(failed, c.fails);
        ExpectSameVerdict(state);
    }
    // Two failing slots: the first one drawn is the one told.
    SheetState state;
    FillTable(state, 1, ProblemTable::kSlots);
    state.ProblemCount = 9;
    // Slot 4 fails in its second text and slot 7 in its first. A check that went through all first
    // operands before the second ones would report "a", while the drawing stops at "b".
    state.Table[4].SecondText = "b";
    state.Table[7].FirstText = "a";
    ExpectSameVerdict(state);
}

TEST_F(MakePrintTest, AbsurdSizesAndCountsWrapAndEndAtTheTable) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t w;
        int32_t h;
        int32_t count;
        int32_t left;
        int32_t top;
        size_t cells;
    };
    // The table has 21 slots, so a count of 24 or INT32_MAX still ends at 21 cells. Only the
    // number of cells is checked, because coordinates computed from such sizes and offsets do not
    // fit in 32 bits.
    const Case cases[] = {
        {kMax, kMax, kMax, kMin, kMax, 21},
        {kMax, kMax, 21, kMax, kMin, 21},
        {320, kMin, 24, 15, 60, 21},
        {320, kMin, -5, 15, 60, 0},  // Rows -1: no division of INT32_MIN by -1
        {kMax, 1, 18, 70, 60, 18},
        {1, kMax, 18, 15, kMax, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " count " << c.count);
        surface_.ClearLog();
        state_.ProblemCount = c.count;
        state_.LeftMargin = c.left;
        state_.TopOffset = c.top;
        Print(c.w, c.h);
        EXPECT_EQ(CellPoints().size(), c.cells);
    }
}

}  // namespace
}  // namespace sumivex
