// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/rendering/drawing_surface.h"

namespace sumivex::testing {

// The operations a recording surface logs.
enum class CallKind { TextOut, TextWidth, Rectangle, MoveTo, LineTo };

// One logged operation with its arguments and the surface state in force when it ran.
struct RecordedCall {
    CallKind Kind = CallKind::TextOut;  // which operation
    int32_t X1 = 0;      // TextOut/MoveTo: the point; Rectangle: left; LineTo: start x
    int32_t Y1 = 0;      // TextOut/MoveTo: the point; Rectangle: top; LineTo: start y
    int32_t X2 = 0;      // Rectangle: right (exclusive); LineTo: end x
    int32_t Y2 = 0;      // Rectangle: bottom (exclusive); LineTo: end y
    std::string Text;    // TextOut and TextWidth: the text
    int32_t Result = 0;  // TextWidth: the width returned
    FontState Font;      // the font in force
    PenState Pen;        // the pen in force
    BrushState Brush;    // the brush in force
};

// A surface without a device for tests: every character of a text (a UTF-8 code point) is
// half as wide as the font height, and every operation is appended to a log.
class RecordingSurface : public DrawingSurface {
  public:
    // Logs and returns the width Measure gives.
    int32_t TextWidth(const std::string& text) override;
    // Logs the text and its point.
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    // Logs the rectangle.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    // Logs the point and makes it current.
    void MoveTo(int32_t x, int32_t y) override;
    // Logs the line from the current point and makes its end current.
    void LineTo(int32_t x, int32_t y) override;

    // Every call so far, in order.
    const std::vector<RecordedCall>& Calls() const { return calls_; }
    // The calls so far that draw or move (TextWidth left out), in order.
    std::vector<RecordedCall> Drawn() const;
    // Forgets the log; the state and the current point stay.
    void ClearLog() { calls_.clear(); }

  protected:
    // The width of `text` in the current font: chars x Height / 2 in 64-bit arithmetic,
    // truncated toward zero and wrapped to 32 bits, so that odd heights lose at most half a
    // pixel over the whole text, never per character.
    virtual int32_t Measure(const std::string& text);

  private:
    void Log(CallKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string text,
             int32_t result);

    std::vector<RecordedCall> calls_;
    int32_t x_ = 0;
    int32_t y_ = 0;
};

}  // namespace sumivex::testing
