// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/problem_cell.h"

#include <algorithm>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/int32_math.h"
#include "src/generation/round.h"
#include "src/rendering/text_chars.h"

namespace sumivex {

namespace {

// The texts of one cell, all built before anything is drawn.
struct CellTexts {
    std::string Answer;
    int32_t Width = 0;  // characters of the wider operand
    std::string Line1;
    std::string Line2;
    std::string Line3;
    std::string Expression;
};

// Converts both operands before anything else, so a ConvertError leaves the canvas untouched. The
// answer wraps at 32 bits like the additions and subtractions of the drawing code.
CellTexts BuildTexts(std::string_view firstText, std::string_view secondText, std::string_view sign,
                     Operation operation) {
    const int32_t first = StrToInt(firstText);
    const int32_t second = StrToInt(secondText);
    CellTexts texts;
    switch (operation) {
        case Operation::Add:
            texts.Answer = IntToStr(WrapAdd(first, second));
            break;
        case Operation::Subtract:
            texts.Answer = IntToStr(WrapSub(first, second));
            break;
    }
    const size_t firstChars = TextChars(firstText).size();
    const size_t secondChars = TextChars(secondText).size();
    const size_t width = std::max(firstChars, secondChars);
    texts.Width = WrapTo32(static_cast<int64_t>(width));
    std::string lower(sign);
    // Blanks between sign and operand bring the line to width + 1 characters, so the units stand
    // under the units: "123", "45" and "+" give "+ 45", which SpaceOut turns into "+   4 5" below
    // "1 2 3".
    lower.append(width - secondChars, ' ');
    lower.append(secondText);
    texts.Line1 = SpaceOut(firstText);
    texts.Line2 = SpaceOut(lower);
    texts.Line3 = SpaceOut(texts.Answer);
    texts.Expression.append(firstText).append(sign).append(secondText);
    return texts;
}

void DrawColumnForm(DrawingSurface& canvas, int32_t x, int32_t y, const CellTexts& texts,
                    const SheetState& state) {
    const int32_t fh = ScaleLen(kColumnFontHeight, state);
    canvas.Font().Height = fh;
    // A quarter of the font height: 4 pixels at Scale 1, where fh is 16.
    const int32_t indent = fh / 4;
    // The second line fixes the right edge; the first line and the answer are aligned to it.
    // TextWidth measures with the current font, so the height must be set before this.
    const int32_t right = WrapAdd(WrapAdd(x, indent), canvas.TextWidth(texts.Line2));
    canvas.TextOut(WrapSub(right, canvas.TextWidth(texts.Line1)), y, texts.Line1);
    // The underline of the second line, sign and blanks included, serves as the rule above the
    // answer.
    canvas.Font().Style = FontStyle::Underline;
    canvas.TextOut(WrapAdd(x, indent), WrapAdd(y, fh), texts.Line2);
    canvas.Font().Style = FontStyle::Plain;
    if (state.ShowAnswers == 1) {
        canvas.TextOut(WrapSub(right, canvas.TextWidth(texts.Line3)), WrapAdd(y, WrapMul(2, fh)),
                       texts.Line3);
    }
}

void DrawExpressionForm(DrawingSurface& canvas, int32_t x, int32_t y, const CellTexts& texts,
                        const SheetState& state) {
    const int32_t fh = ScaleLen(kExpressionFontHeight, state);
    canvas.Font().Height = fh;
    // The text hangs above `y` instead of below it: at Scale 1 fh is 9, so y = 70 puts its top at
    // 61.
    const int32_t top = WrapSub(y, fh);
    canvas.TextOut(x, top, texts.Expression);
    if (state.ShowAnswers == 1) {
        canvas.TextOut(WrapAdd(x, canvas.TextWidth(texts.Expression)), top, "=" + texts.Answer);
    }
}

// Expects the font height to be `gh` already, since the column width is measured with it. The
// caller's brush and pen colour are used as they are.
void DrawGrid(DrawingSurface& canvas, int32_t x, int32_t y, int32_t width, int32_t gh,
              int32_t lineWidth) {
    canvas.Pen().Width = lineWidth;
    canvas.Pen().Style = PenStyle::Dot;
    // One column more than the wider operand has characters, for the sign: "123" and "45" give 4.
    const int32_t columns = WrapAdd(width, 1);
    // Two advances of "0", for a digit and the blank SpaceOut sets beside it.
    const int32_t cw = WrapMul(2, canvas.TextWidth("0"));
    const int32_t right = WrapAdd(x, WrapMul(columns, cw));
    const int32_t bottom = WrapAdd(y, WrapMul(3, gh));
    canvas.Rectangle(x, y, right, bottom);
    // Inner lines only; the outer edges come from the rectangle.
    for (int32_t k = 1; k < columns; ++k) {
        const int32_t lineX = WrapAdd(x, WrapMul(k, cw));
        canvas.MoveTo(lineX, y);
        canvas.LineTo(lineX, bottom);
    }
    for (int32_t r = 1; r <= 2; ++r) {
        const int32_t lineY = WrapAdd(y, WrapMul(r, gh));
        canvas.MoveTo(x, lineY);
        canvas.LineTo(right, lineY);
    }
}

}  // namespace

int32_t ScaleLen(double length, const SheetState& state) {
    // At Scale 0.5 a length of 9 gives 4.5 and becomes 4; at 1.5 it gives 13.5 and becomes 14.
    return WrapTo32(Round(static_cast<double>(state.Scale) * length));
}

int32_t CellHeight(const SheetState& state) {
    // Rounds first and triples afterwards, to match the bottom edge DrawGrid computes: at Scale
    // 1.03 a row is 16 pixels and the cell 48, not 49.
    return WrapMul(3, ScaleLen(kColumnFontHeight, state));
}

std::string SpaceOut(std::string_view text) {
    std::string spaced;
    spaced.reserve(text.size() * 2);
    for (const std::string_view c : TextChars(text)) {
        if (!spaced.empty()) spaced.push_back(' ');
        spaced.append(c);
    }
    return spaced;
}

void Hissan(DrawingSurface& canvas, int32_t x, int32_t y, std::string_view firstText,
            std::string_view secondText, std::string_view sign, const SheetChoices& choices,
            const SheetState& state) {
    const CellTexts texts = BuildTexts(firstText, secondText, sign, state.GeneratedOperation);
    switch (choices.SheetStyle()) {
        case ProblemStyle::Column:
            DrawColumnForm(canvas, x, y, texts, state);
            break;
        case ProblemStyle::Expression:
            DrawExpressionForm(canvas, x, y, texts, state);
            break;
    }
    // Set again because the expression form leaves its own smaller height, while the grid is
    // measured at this one. It comes before the grid test so that the height left behind is the
    // same with or without a grid.
    const int32_t gh = ScaleLen(kColumnFontHeight, state);
    canvas.Font().Height = gh;
    if (!choices.GridOn()) return;
    DrawGrid(canvas, x, y, texts.Width, gh, choices.LineWidth());
}

}  // namespace sumivex
