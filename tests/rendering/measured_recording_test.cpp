// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/measured_recording.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "src/rendering/font_faces.h"
#include "src/rendering/painter_surface.h"

namespace sumivex {
namespace {

using testing::CallKind;
using testing::MeasuredRecording;

// The width a painter surface on a PDF page of `dpi` gives `text` in `font`.
int32_t PdfWidth(int dpi, const FontState& font, const std::string& text) {
    // The PDF goes to memory and is discarded. Declaration order matters: surface, painter, writer
    // and buffer are destroyed in that order, each before what it uses.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The resolution is set before the painter starts, so the text is measured at this dpi.
    writer.setResolution(dpi);
    QPainter painter(&writer);
    PainterSurface surface(&painter);
    surface.Font() = font;
    return surface.TextWidth(text);
}

TEST(MeasuredRecordingTest, TextsMeasureAsOnAPdfPageAndAreLogged) {
    struct Case {
        int dpi;
        FontState font;
        std::string text;
    };
    // Heights 81 at 300 dpi and 324 at 1200 dpi are the same size on paper, 0.27 inch.
    const Case cases[] = {
        {300, {kMinchoFace, 81, FontStyle::Plain}, "1 2 3"},
        {300, {kMinchoFace, 81, FontStyle::Underline}, "+   4 5"},
        {300, {kGothicFace, 30, FontStyle::Plain}, "たし算"},
        {300, {kMinchoFace, 20, FontStyle::Plain}, "セットのキー 42　No.17"},
        {1200, {kMinchoFace, 324, FontStyle::Plain}, "1 0 2 4 6"},
        {72, {kMinchoFace, 0, FontStyle::Plain}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.font.Height << ": " << c.text);
        // A new recording for each case starts with an empty log, so the single call expected
        // below is this case's own.
        MeasuredRecording recording(c.dpi);
        recording.Font() = c.font;
        const int32_t expected = PdfWidth(c.dpi, c.font, c.text);
        EXPECT_EQ(recording.TextWidth(c.text), expected);
        // Setting the font must not be logged. The check is fatal because the lines below index
        // the first call.
        ASSERT_EQ(recording.Calls().size(), 1u);
        EXPECT_EQ(recording.Calls()[0].Kind, CallKind::TextWidth);
        EXPECT_EQ(recording.Calls()[0].Result, expected);
        EXPECT_EQ(recording.Calls()[0].Font, c.font);
        // At height 0 the painter surface measures 0, and half of no height is 0 too, so the two
        // widths could not differ.
        if (c.font.Height < 1) continue;
        // Not the plain recording's half a height a character.
        testing::RecordingSurface plain;
        plain.Font() = c.font;
        EXPECT_NE(plain.TextWidth(c.text), expected);
    }
}

TEST(MeasuredRecordingTest, DrawingIsLoggedAsOnThePlainRecording) {
    MeasuredRecording recording(300);
    // The style is changed in place through the returned reference, which adds no entry of its
    // own.
    recording.Pen().Style = PenStyle::Dot;
    recording.Rectangle(1, 2, 30, 40);
    recording.MoveTo(5, 2);
    recording.LineTo(5, 40);
    recording.TextOut(3, 4, "8");
    const std::vector<testing::RecordedCall> drawn = recording.Drawn();
    // Rectangle, MoveTo, LineTo and TextOut make four entries in call order, so the line is at
    // index 2.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].Kind, CallKind::Rectangle);
    // Each entry keeps the pen that was in force at its call.
    EXPECT_EQ(drawn[0].Pen.Style, PenStyle::Dot);
    EXPECT_EQ(drawn[2].Kind, CallKind::LineTo);
    EXPECT_EQ(drawn[2].X1, 5);
    EXPECT_EQ(drawn[2].Y2, 40);
    EXPECT_EQ(drawn[3].Text, "8");
}

}  // namespace
}  // namespace sumivex
