// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/recording_surface.h"

#include <utility>

#include "src/generation/int32_math.h"
#include "src/rendering/text_chars.h"

namespace sumivex::testing {

// Records drawing calls as a list instead of drawing, with text widths computed from the font
// height alone. Each drawing or width call goes through Log, which appends to calls_; Drawn reads
// that list back. MoveTo and LineTo share the current position in x_ and y_.
int32_t RecordingSurface::Measure(const std::string& text) {
    // The product is formed and halved in 64 bits before wrapping; three characters at height 15
    // give 45 / 2 = 22.
    return WrapTo32(static_cast<int64_t>(TextChars(text).size()) *
                    static_cast<int64_t>(Font().Height) / 2);
}

int32_t RecordingSurface::TextWidth(const std::string& text) {
    const int32_t width = Measure(text);
    Log(CallKind::TextWidth, 0, 0, 0, 0, text, width);
    return width;
}

void RecordingSurface::TextOut(int32_t x, int32_t y, const std::string& text) {
    Log(CallKind::TextOut, x, y, 0, 0, text, 0);
}

void RecordingSurface::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Log(CallKind::Rectangle, x1, y1, x2, y2, {}, 0);
}

void RecordingSurface::MoveTo(int32_t x, int32_t y) {
    Log(CallKind::MoveTo, x, y, 0, 0, {}, 0);
    x_ = x;
    y_ = y;
}

void RecordingSurface::LineTo(int32_t x, int32_t y) {
    // Logged before the position moves, so the entry holds both ends: MoveTo(10, 20) then
    // LineTo(50, 20) records 10, 20, 50, 20.
    Log(CallKind::LineTo, x_, y_, x, y, {}, 0);
    x_ = x;
    y_ = y;
}

std::vector<RecordedCall> RecordingSurface::Drawn() const {
    std::vector<RecordedCall> drawn;
    for (const RecordedCall& call : calls_) {
        // Width queries paint nothing, so they are left out; the rest keep their call order.
        if (call.Kind != CallKind::TextWidth) drawn.push_back(call);
    }
    return drawn;
}

void RecordingSurface::Log(CallKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           std::string text, int32_t result) {
    // Font, pen and brush are read at each call, so entries show the state they were made under.
    calls_.push_back(
        RecordedCall{kind, x1, y1, x2, y2, std::move(text), result, Font(), Pen(), Brush()});
}

}  // namespace sumivex::testing
