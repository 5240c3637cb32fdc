// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/recording_surface.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace sumivex {
namespace {

using testing::CallKind;
using testing::RecordingSurface;

// Pins down how the recording surface measures and logs, since the sheet layout tests draw on it
// and read the log back as their evidence. Width comes from the font height and the number of
// characters. Each logged call is checked against the font, pen and brush in force when it was
// made. Clearing the log leaves that state alone, and the last test fixes the state a fresh
// surface starts with.
TEST(RecordingSurfaceTest, TextIsHalfAsWideAsTheFontHeightPerCharacter) {
    struct Case {
        const char* text;
        int32_t height;
        int32_t expected;
    };
    // The seven Japanese characters at height 12 give 7 x 12 / 2 = 42, although they take 21
    // bytes. In the last row 2 x 2147483647 does not fit in int32_t before the halving, so the
    // product needs a wider type even though the result fits.
    const Case cases[] = {
        {"", 16, 0},
        {"0", 16, 8},
        {"1 2 3", 16, 40},
        {"123+45", 9, 27},  // 6 x 9 / 2 = 27: rounded over the whole text, not per character
        {"1", 9, 4},        // 4.5 truncates toward zero
        {"計算しましょう", 12, 42},  // UTF-8 characters, not bytes
        {"1", -9, -4},               // truncation toward zero for a negative height too
        {"12", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingSurface surface;
        surface.Font().Height = c.height;
        EXPECT_EQ(surface.TextWidth(c.text), c.expected);
    }
}

TEST(RecordingSurfaceTest, LogsEveryCallWithTheStateInForce) {
    RecordingSurface surface;
    surface.Font() = FontState{"face", 12, FontStyle::Underline};
    surface.Pen() = PenState{clWhite, 3, PenStyle::Dot};
    surface.Brush() = BrushState{BrushStyle::Clear, clBlack};
    surface.TextOut(1, 2, "ab");
    // Changing the font between two calls shows that the log holds a copy: call 0 must keep height
    // 12 while call 1 reports 20.
    surface.Font().Height = 20;
    EXPECT_EQ(surface.TextWidth("ab"), 20);
    surface.Rectangle(3, 4, 5, 6);
    surface.MoveTo(7, 8);
    surface.Pen().Width = 1;
    surface.LineTo(9, 10);
    surface.LineTo(11, 12);

    const auto& calls = surface.Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].Kind, CallKind::TextOut);
    EXPECT_EQ(calls[0].X1, 1);
    EXPECT_EQ(calls[0].Y1, 2);
    EXPECT_EQ(calls[0].Text, "ab");
    EXPECT_EQ(calls[0].Font, (FontState{"face", 12, FontStyle::Underline}));
    EXPECT_EQ(calls[1].Kind, CallKind::TextWidth);
    EXPECT_EQ(calls[1].Result, 20);
    EXPECT_EQ(calls[1].Font.Height, 20);
    EXPECT_EQ(calls[2].Kind, CallKind::Rectangle);
    EXPECT_EQ((std::array{calls[2].X1, calls[2].Y1, calls[2].X2, calls[2].Y2}),
              (std::array{3, 4, 5, 6}));
    EXPECT_EQ(calls[2].Pen, (PenState{clWhite, 3, PenStyle::Dot}));
    EXPECT_EQ(calls[2].Brush, (BrushState{BrushStyle::Clear, clBlack}));
    EXPECT_EQ(calls[3].Kind, CallKind::MoveTo);
    // A line logs where it started: the current point, which each LineTo moves on.
    EXPECT_EQ((std::array{calls[4].X1, calls[4].Y1, calls[4].X2, calls[4].Y2}),
              (std::array{7, 8, 9, 10}));
    EXPECT_EQ(calls[4].Pen.Width, 1);
    EXPECT_EQ((std::array{calls[5].X1, calls[5].Y1, calls[5].X2, calls[5].Y2}),
              (std::array{9, 10, 11, 12}));

    // Drawn returns one call fewer than the six in the log, so indexes into the two lists are not
    // interchangeable.
    EXPECT_EQ(surface.Drawn().size(), 5u);
    surface.ClearLog();
    EXPECT_TRUE(surface.Calls().empty());
    EXPECT_EQ(surface.Font().Height, 20);  // the state outlives the log
}

TEST(RecordingSurfaceTest, StartsWithThePlainDefaults) {
    RecordingSurface surface;
    EXPECT_EQ(surface.Font().Style, FontStyle::Plain);
    EXPECT_EQ(surface.Pen(), (PenState{clBlack, 1, PenStyle::Solid}));
    EXPECT_EQ(surface.Brush(), (BrushState{BrushStyle::Solid, clWhite}));
}

}  // namespace
}  // namespace sumivex
