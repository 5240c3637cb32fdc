// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace sumivex {

// An opaque RGB colour of the drawing surface.
struct Color {
    uint8_t Red = 0;    // red, 0 to 255
    uint8_t Green = 0;  // green, 0 to 255
    uint8_t Blue = 0;   // blue, 0 to 255
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// White, the colour of the page.
inline constexpr Color clWhite{255, 255, 255};
// Black, the colour of the grid and the default text colour.
inline constexpr Color clBlack{0, 0, 0};

// The style of the current font: plain, or underlined across the whole text.
enum class FontStyle { Plain, Underline };

// The style of the pen: solid, or dotted (dots only at width 1; wider pens draw solid).
enum class PenStyle { Solid, Dot };

// The style of the brush: solid fills, clear leaves what lies underneath untouched.
enum class BrushStyle { Solid, Clear };

// The current font of a surface.
struct FontState {
    std::string Name;                    // face name (UTF-8), handed to the system as it is
    int32_t Height = 16;                 // character-cell height (ascent plus descent) in pixels
    FontStyle Style = FontStyle::Plain;  // plain or underlined
    friend bool operator==(const FontState&, const FontState&) = default;
};

// The current pen of a surface.
struct PenState {
    sumivex::Color Color = clBlack;    // colour of outlines and lines
    int32_t Width = 1;                 // width in device pixels
    PenStyle Style = PenStyle::Solid;  // solid or dotted
    friend bool operator==(const PenState&, const PenState&) = default;
};

// The current brush of a surface.
struct BrushState {
    BrushStyle Style = BrushStyle::Solid;  // solid fills with Color, clear fills nothing
    sumivex::Color Color = clWhite;        // fill colour under a solid brush
    friend bool operator==(const BrushState&, const BrushState&) = default;
};

// What the sheet drawing relies on in a device: a font, a pen and a brush held as state that
// the caller changes in place and that stays until changed (never restored by the surface),
// and five operations in device pixels, (0, 0) the top-left corner, y growing downwards.
class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // The current font, to read or change in place.
    FontState& Font() { return font_; }
    const FontState& Font() const { return font_; }
    // The current pen, to read or change in place.
    PenState& Pen() { return pen_; }
    const PenState& Pen() const { return pen_; }
    // The current brush, to read or change in place.
    BrushState& Brush() { return brush_; }
    const BrushState& Brush() const { return brush_; }

    // Draws `text` (UTF-8) with the top-left corner of its character cell at (`x`, `y`); a
    // solid brush fills the cell first, a clear brush leaves everything but the glyphs alone.
    virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
    // The advance width of `text` (UTF-8) in the current face, height and style.
    virtual int32_t TextWidth(const std::string& text) = 0;
    // Outlines columns `x1` and `x2` - 1 and rows `y1` and `y2` - 1 with the pen and fills the
    // inside with the brush (right and bottom edges exclusive).
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Makes (`x`, `y`) the current point.
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    // Draws from the current point to (`x`, `y`), that point itself not drawn, and makes it
    // the current point.
    virtual void LineTo(int32_t x, int32_t y) = 0;

  private:
    FontState font_;
    PenState pen_;
    BrushState brush_;
};

}  // namespace sumivex
