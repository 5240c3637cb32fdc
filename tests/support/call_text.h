// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tests/support/recording_surface.h"

namespace sumivex::testing {

// A short text for a drawing call, such as "TextOut(35,60,1 2 3)", "Rectangle(15,60,79,108)",
// "MoveTo(31,60)" or "LineTo(31,60,31,108)" (start, then end), so that tables of expected calls
// read like the drawing itself and a mismatch shows where the drawing went wrong.
inline std::string CallText(const RecordedCall& call) {
    auto n = [](int32_t v) { return std::to_string(v); };
    switch (call.Kind) {
        case CallKind::TextOut:
            return "TextOut(" + n(call.X1) + "," + n(call.Y1) + "," + call.Text + ")";
        case CallKind::TextWidth:
            return "TextWidth(" + call.Text + ")=" + n(call.Result);
        case CallKind::Rectangle:
            return "Rectangle(" + n(call.X1) + "," + n(call.Y1) + "," + n(call.X2) + "," +
                   n(call.Y2) + ")";
        case CallKind::MoveTo:
            return "MoveTo(" + n(call.X1) + "," + n(call.Y1) + ")";
        case CallKind::LineTo:
            return "LineTo(" + n(call.X1) + "," + n(call.Y1) + "," + n(call.X2) + "," + n(call.Y2) +
                   ")";
    }
    return "?";
}

// The drawing calls of `surface` (TextWidth left out) as texts.
inline std::vector<std::string> DrawnTexts(const RecordingSurface& surface) {
    std::vector<std::string> texts;
    for (const RecordedCall& call : surface.Drawn()) texts.push_back(CallText(call));
    return texts;
}

// The drawn calls of `surface` of one kind.
inline std::vector<RecordedCall> CallsOf(const RecordingSurface& surface, CallKind kind) {
    std::vector<RecordedCall> calls;
    for (const RecordedCall& call : surface.Calls()) {
        if (call.Kind == kind) calls.push_back(call);
    }
    return calls;
}

}  // namespace sumivex::testing
