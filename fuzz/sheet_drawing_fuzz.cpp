// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the drawing of a sheet on the recording surface: whatever the slot texts, the count,
// the margins, the choices, the surface's size (zero, negative and huge included) and the
// state the surface starts in, MakePrint makes exactly the drawing calls that the sheet's
// geometry asks for, in order and each with the font, pen and brush it needs: the white page
// first, then the heading, then one cell for each slot of a full row that holds texts. Only a
// text that is not an integer raises the conversion error, and the sheet ends at its cell.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/fuzz_texts.h"
#include "fuzz/reference_conversion.h"
#include "src/generation/conversion.h"
#include "src/generation/sheet_state.h"
#include "src/rendering/drawing_surface.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_choices.h"
#include "src/rendering/sheet_layout.h"
#include "tests/support/fake_choices.h"
#include "tests/support/recording_surface.h"

namespace sumivex::fuzz {
namespace {

using testing::CallKind;
using testing::RecordedCall;
using testing::RecordingSurface;

// The low 32 bits of `v` as a signed number: all coordinates wrap like 32-bit arithmetic.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// `text` with a blank between its characters; the texts spaced here are single-byte only.
std::string Spaced(const std::string& text) {
    std::string spaced;
    for (const char c : text) {
        if (!spaced.empty()) spaced += ' ';
        spaced += c;
    }
    return spaced;
}

// The drawing one sheet must make on the recording surface, worked out from the sheet's
// geometry in 64-bit arithmetic wrapped to 32 bits, with the surface state each call needs.
class ExpectedSheet {
  public:
    ExpectedSheet(const DrawingSurface& entry, int32_t w, int32_t h,
                  const testing::FakeChoices& choices, const SheetState& state)
        : font_(entry.Font()), pen_(entry.Pen()), brush_(entry.Brush()), choices_(choices) {
        if (w <= 0) {
            scale_ = 1.0f;
        } else {
            const double across = static_cast<double>(w) / 320.0;
            const double down = static_cast<double>(h) / 441.0;
            scale_ = static_cast<float>(down < across ? down : across);
        }
        Draw(w, h, state);
    }

    float Scale() const { return scale_; }
    const std::vector<RecordedCall>& Calls() const { return calls_; }
    // The text that ends the sheet with the conversion error, if any.
    const std::optional<std::string>& BadText() const { return badText_; }
    const FontState& Font() const { return font_; }
    const PenState& Pen() const { return pen_; }
    const BrushState& Brush() const { return brush_; }

  private:
    int32_t Len(double sheetUnits) const {
        // The default rounding mode takes halves to the even neighbour.
        return Wrap(static_cast<int64_t>(std::nearbyint(static_cast<double>(scale_) * sheetUnits)));
    }
    int32_t Width(const std::string& text) const {
        return Wrap(static_cast<int64_t>(text.size()) * font_.Height / 2);
    }
    void Out(int32_t x, int32_t y, const std::string& text) {
        Call(CallKind::TextOut, x, y, 0, 0, text);
    }
    void Call(CallKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string text) {
        calls_.push_back(
            RecordedCall{kind, x1, y1, x2, y2, std::move(text), 0, font_, pen_, brush_});
    }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        Call(CallKind::MoveTo, x1, y1, 0, 0, {});
        Call(CallKind::LineTo, x1, y1, x2, y2, {});
    }

    void Draw(int32_t w, int32_t h, const SheetState& state) {
        const bool add = state.GeneratedOperation == Operation::Add;
        brush_ = {BrushStyle::Solid, clWhite};
        pen_.Color = clWhite;
        Call(CallKind::Rectangle, 0, 0, Len(319), Len(440), {});
        pen_.Color = clBlack;
        brush_.Style = BrushStyle::Clear;

        font_.Name = kGothicFace;
        font_.Height = Len(6);
        Out(Len(14), Len(10), add ? "たし算" : "ひき算");
        font_.Name = kMinchoFace;
        font_.Height = Len(6);
        Out(Len(64), Len(10), "問題No." + ReferenceDecimal(state.PrintNo));
        font_.Height = Len(14);
        Out(Len(140), Len(20), "（　　　　　　　　　　　）");
        font_.Height = Len(12);
        Out(Len(14), Len(30), "計算しましょう");

        const int32_t columnWidth = Wrap(int64_t{w} - Len(15)) / 3;
        const int32_t rows = state.ProblemCount / 3;
        if (rows <= 0) return;
        int32_t rowHeight = Wrap(int64_t{h} - Len(40)) / rows;
        // Never so high that the last row's three grid rows end below the surface.
        if (rows > 1) {
            const int64_t fits =
                (int64_t{h} - Len(state.TopOffset) - 3 * int64_t{Len(16)}) / (int64_t{rows} - 1);
            if (fits < rowHeight)
                rowHeight = static_cast<int32_t>(std::max<int64_t>(fits, INT32_MIN));
        }
        for (int32_t i = 1; i <= std::min(rows, 7); ++i) {
            const int32_t y = Wrap(int64_t{Len(state.TopOffset)} + int64_t{i - 1} * rowHeight);
            for (int32_t j = 1; j <= 3; ++j) {
                const ProblemSlot& slot = state.Table[(i - 1) * 3 + j];
                if (slot.FirstText.empty() || slot.SecondText.empty()) continue;
                const int32_t x =
                    Wrap(int64_t{Len(state.LeftMargin)} + int64_t{j - 1} * columnWidth);
                if (!Cell(x, y, slot, add, state.ShowAnswers == 1)) return;
            }
        }
    }

    bool Cell(int32_t x, int32_t y, const ProblemSlot& slot, bool add, bool answers) {
        const std::optional<int32_t> first = ReferenceInteger(slot.FirstText);
        const std::optional<int32_t> second = ReferenceInteger(slot.SecondText);
        if (!first || !second) {
            badText_ = first ? slot.SecondText : slot.FirstText;
            return false;
        }
        const std::string answer =
            ReferenceDecimal(Wrap(add ? int64_t{*first} + *second : int64_t{*first} - *second));
        const std::string sign = add ? "+" : "-";
        const size_t n = std::max(slot.FirstText.size(), slot.SecondText.size());
        const std::string lower =
            sign + std::string(n - slot.SecondText.size(), ' ') + slot.SecondText;

        if (choices_.SheetStyle() == ProblemStyle::Column) {
            const int32_t fh = Len(16);
            font_.Height = fh;
            const int32_t indent = fh / 4;
            const int32_t right = Wrap(int64_t{x} + indent + Width(Spaced(lower)));
            Out(Wrap(int64_t{right} - Width(Spaced(slot.FirstText))), y, Spaced(slot.FirstText));
            font_.Style = FontStyle::Underline;
            Out(Wrap(int64_t{x} + indent), Wrap(int64_t{y} + fh), Spaced(lower));
            font_.Style = FontStyle::Plain;
            if (answers) {
                Out(Wrap(int64_t{right} - Width(Spaced(answer))),
                    Wrap(int64_t{y} + 2 * int64_t{fh}), Spaced(answer));
            }
        } else {
            const int32_t fh = Len(9);
            font_.Height = fh;
            const std::string expression = slot.FirstText + sign + slot.SecondText;
            const int32_t top = Wrap(int64_t{y} - fh);
            Out(x, top, expression);
            if (answers) Out(Wrap(int64_t{x} + Width(expression)), top, "=" + answer);
        }

        const int32_t gh = Len(16);
        font_.Height = gh;
        if (!choices_.GridOn()) return true;
        pen_.Width = choices_.LineWidth();
        pen_.Style = PenStyle::Dot;
        const int64_t columns = static_cast<int64_t>(n) + 1;
        const int32_t cw = Wrap(2 * int64_t{Width("0")});
        const int32_t right = Wrap(x + columns * cw);
        const int32_t bottom = Wrap(y + 3 * int64_t{gh});
        Call(CallKind::Rectangle, x, y, right, bottom, {});
        for (int64_t k = 1; k < columns; ++k) {
            const int32_t lineX = Wrap(x + k * cw);
            Line(lineX, y, lineX, bottom);
        }
        for (int64_t r = 1; r <= 2; ++r) {
            const int32_t lineY = Wrap(y + r * gh);
            Line(x, lineY, right, lineY);
        }
        return true;
    }

    float scale_ = 1.0f;
    FontState font_;
    PenState pen_;
    BrushState brush_;
    const testing::FakeChoices& choices_;
    std::vector<RecordedCall> calls_;
    std::optional<std::string> badText_;
};

bool SameCall(const RecordedCall& a, const RecordedCall& b) {
    return a.Kind == b.Kind && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 &&
           a.Text == b.Text && a.Font == b.Font && a.Pen == b.Pen && a.Brush == b.Brush;
}

// A length or position: mostly one the sheet can meet, sometimes zero, negative or huge.
int32_t Length(FuzzedDataProvider& input, int32_t usual) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return usual;
        case 1:
            return input.ConsumeIntegralInRange<int32_t>(-16, 16);
        case 2:
            return input.ConsumeIntegralInRange<int32_t>(1, 20000);
        default:
            return input.ConsumeIntegral<int32_t>();
    }
}

// A slot's text: none, the decimal text a generation writes, or anything.
std::string SlotText(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            return {};
        case 1:
            return IntToStr(input.ConsumeIntegralInRange<int32_t>(-99999, 199998));
        case 2:
            return IntToStr(input.ConsumeIntegral<int32_t>());
        case 3:
            return FieldText(input, 12);
        default:
            return input.ConsumeRandomLengthString(12);
    }
}

Color AnyColor(FuzzedDataProvider& input) {
    return {input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>(),
            input.ConsumeIntegral<uint8_t>()};
}

// Draws one sheet and checks every call it made, its error and what it left on the surface.
void DrawAndCheck(RecordingSurface& canvas, int32_t w, int32_t h,
                  const testing::FakeChoices& choices, SheetState& state) {
    const ExpectedSheet expected(canvas, w, h, choices, state);
    canvas.ClearLog();
    std::optional<std::string> badText;
    try {
        MakePrint(canvas, w, h, choices, state);
    } catch (const ConvertError& e) {
        badText = e.text();
        Require(IsConversionMessage(e.what(), e.text()), "the error's message");
    }
    Require(badText == expected.BadText(),
            "only a text that is not an integer raises the conversion error, and names it");
    Require(state.Scale == expected.Scale(), "the scale fits the sheet to the surface");
    const std::vector<RecordedCall> drawn = canvas.Drawn();
    Require(drawn.size() == expected.Calls().size(), "the sheet makes the calls it needs");
    for (size_t k = 0; k < drawn.size(); ++k) {
        Require(SameCall(drawn[k], expected.Calls()[k]),
                "each call draws what the sheet needs, where it needs, with the state it needs");
    }
    if (!badText) {
        Require(canvas.Font() == expected.Font() && canvas.Pen() == expected.Pen() &&
                    canvas.Brush() == expected.Brush(),
                "the sheet leaves the surface's state as its last cell left it");
    }
}

}  // namespace

int FuzzOne(std::span<const uint8_t> bytes) {
    FuzzedDataProvider input(bytes.data(), bytes.size());

    testing::FakeChoices choices;
    choices.Style = input.ConsumeBool() ? ProblemStyle::Expression : ProblemStyle::Column;
    choices.Grid = input.ConsumeBool();
    choices.Width = input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(1, 4)
                                        : input.ConsumeIntegral<int>();

    SheetState state;
    state.GeneratedOperation = input.ConsumeBool() ? Operation::Add : Operation::Subtract;
    state.ProblemCount = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(0, 21)
                                             : input.ConsumeIntegral<int32_t>();
    state.PrintNo = input.ConsumeIntegral<int32_t>();
    state.ShowAnswers = input.ConsumeBool() ? 1 : input.ConsumeIntegralInRange<int32_t>(-1, 2);
    state.LeftMargin = Length(input, 15);
    state.TopOffset = Length(input, 60);
    state.Scale = input.ConsumeFloatingPoint<float>();

    RecordingSurface canvas;
    if (input.ConsumeBool()) {
        // A surface that earlier drawing has left in any state.
        canvas.Font() = {input.ConsumeRandomLengthString(8), input.ConsumeIntegral<int32_t>(),
                         input.ConsumeBool() ? FontStyle::Underline : FontStyle::Plain};
        canvas.Pen() = {AnyColor(input), input.ConsumeIntegral<int32_t>(),
                        input.ConsumeBool() ? PenStyle::Dot : PenStyle::Solid};
        canvas.Brush() = {input.ConsumeBool() ? BrushStyle::Clear : BrushStyle::Solid,
                          AnyColor(input)};
    }
    const int32_t w = Length(input, 320);
    const int32_t h = Length(input, 441);
    for (int k = 1; k <= ProblemTable::kSlots; ++k) {
        state.Table[k].FirstText = SlotText(input);
        state.Table[k].SecondText = SlotText(input);
    }

    DrawAndCheck(canvas, w, h, choices, state);
    // Drawn again, as the preview is redrawn or a page printed, on what the first sheet left.
    if (input.ConsumeBool()) {
        state.ShowAnswers = 1 - (state.ShowAnswers == 1 ? 1 : 0);
        DrawAndCheck(canvas, Length(input, 4960), Length(input, 7016), choices, state);
    }
    return 0;
}

}  // namespace sumivex::fuzz
