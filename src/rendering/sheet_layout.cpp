// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/sheet_layout.h"

#include <algorithm>
#include <limits>
#include <string>

#include "src/generation/conversion.h"
#include "src/generation/int32_math.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/problem_cell.h"

namespace sumivex {

namespace {

// The smaller of two doubles: the second when the first is greater, otherwise the first.
double Smaller(double a, double b) { return a > b ? b : a; }

float SheetScale(int32_t w, int32_t h) {
    if (w <= 0) return 1.0f;
    return static_cast<float>(
        Smaller(static_cast<double>(w) / kPaneWidth, static_cast<double>(h) / kPaneHeight));
}

// The sheet's title and its problems' sign for `operation`.
const char* TitleOf(Operation operation) {
    switch (operation) {
        case Operation::Add:
            return kAddTitle;
        case Operation::Subtract:
            return kSubtractTitle;
    }
    return kAddTitle;
}

const char* SignOf(Operation operation) {
    switch (operation) {
        case Operation::Add:
            return "+";
        case Operation::Subtract:
            return "-";
    }
    return "+";
}

void DrawHeading(DrawingSurface& canvas, Operation operation, const SheetState& state) {
    canvas.Font().Name = kGothicFace;
    canvas.Font().Height = ScaleLen(6, state);
    canvas.TextOut(ScaleLen(14, state), ScaleLen(10, state), TitleOf(operation));
    canvas.Font().Name = kMinchoFace;
    canvas.Font().Height = ScaleLen(6, state);
    canvas.TextOut(ScaleLen(64, state), ScaleLen(10, state),
                   std::string(kSheetNumberLabel) + IntToStr(state.PrintNo));
    canvas.Font().Height = ScaleLen(14, state);
    canvas.TextOut(ScaleLen(140, state), ScaleLen(20, state), kAnswerField);
    canvas.Font().Height = ScaleLen(12, state);
    canvas.TextOut(ScaleLen(14, state), ScaleLen(30, state), kInstruction);
}

// The rows spread over the surface's height, each (h - ScaleLen(40)) div rows high, but never
// so far that the last row's cells end below the surface: at one pixel per sheet unit the
// division's truncation leaves the six rows of 18 problems room (they end at 438 of 441),
// while on a page, where the quotient keeps nearly all its fraction, they would end past the
// foot of the printable area (at 442 sheet units on a page of 320 : 441).
int32_t RowHeight(int32_t h, int32_t rows, int32_t top, const SheetState& state) {
    // rows is positive here, so the quotient cannot overflow, whatever the height.
    const int32_t spread = WrapSub(h, ScaleLen(40, state)) / rows;
    if (rows < 2) return spread;
    const int64_t room = int64_t{h} - top - CellHeight(state);
    const int64_t fits = room / (rows - 1);
    if (fits >= spread) return spread;
    return static_cast<int32_t>(std::max<int64_t>(fits, std::numeric_limits<int32_t>::min()));
}

}  // namespace

void MakePrint(DrawingSurface& canvas, int32_t w, int32_t h, const SheetChoices& choices,
               SheetState& state) {
    state.Scale = SheetScale(w, h);
    const Operation operation = state.GeneratedOperation;

    canvas.Brush().Style = BrushStyle::Solid;
    canvas.Brush().Color = clWhite;
    canvas.Pen().Color = clWhite;
    canvas.Rectangle(0, 0, ScaleLen(kPaneWidth - 1, state), ScaleLen(kPaneHeight - 1, state));
    canvas.Pen().Color = clBlack;
    canvas.Brush().Style = BrushStyle::Clear;

    DrawHeading(canvas, operation, state);

    const int32_t columnWidth = WrapSub(w, ScaleLen(15, state)) / 3;
    const int32_t rows = state.ProblemCount / 3;
    if (rows <= 0) return;
    const int32_t top = ScaleLen(state.TopOffset, state);
    const int32_t rowHeight = RowHeight(h, rows, top, state);
    const char* sign = SignOf(operation);
    const int32_t left = ScaleLen(state.LeftMargin, state);
    // Rows past the table hold no slots; stopping there also keeps an absurd count cheap.
    for (int32_t i = 1; i <= rows && (i - 1) * 3 < ProblemTable::kSlots; ++i) {
        const int32_t y = WrapAdd(top, WrapMul(i - 1, rowHeight));
        for (int32_t j = 1; j <= 3; ++j) {
            const int32_t slotNumber = (i - 1) * 3 + j;
            if (slotNumber > ProblemTable::kSlots) return;
            const ProblemSlot& slot = state.Table[slotNumber];
            // A slot that no generation has reached holds no problem: its place stays blank.
            if (slot.FirstText.empty() || slot.SecondText.empty()) continue;
            const int32_t x = WrapAdd(left, WrapMul(j - 1, columnWidth));
            Hissan(canvas, x, y, slot.FirstText, slot.SecondText, sign, choices, state);
        }
    }
}

void CheckSheetTexts(const SheetState& state) {
    const int32_t rows = state.ProblemCount / 3;
    // The slots MakePrint draws: those of its full rows, up to the end of the table.
    const int64_t last = std::min<int64_t>(int64_t{rows} * 3, ProblemTable::kSlots);
    for (int64_t slotNumber = 1; slotNumber <= last; ++slotNumber) {
        const ProblemSlot& slot = state.Table[static_cast<int32_t>(slotNumber)];
        if (slot.FirstText.empty() || slot.SecondText.empty()) continue;
        (void)StrToInt(slot.FirstText);
        (void)StrToInt(slot.SecondText);
    }
}

void DrawSheetNote(DrawingSurface& canvas, const std::string& note, const SheetState& state) {
    if (note.empty()) return;
    canvas.Font().Name = kMinchoFace;
    canvas.Font().Height = ScaleLen(4, state);
    canvas.Brush().Style = BrushStyle::Clear;
    // Right-aligned four units in from the sheet's right edge, in the room above the title.
    const int32_t right = ScaleLen(kPaneWidth - 4, state);
    canvas.TextOut(WrapSub(right, canvas.TextWidth(note)), ScaleLen(2, state), note);
}

}  // namespace sumivex
