// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/rendering/drawing_surface.h"

class QPainter;

namespace sumivex {

// The drawing surface over a QPainter (on a QImage, a printer page or a PDF writer), in device
// pixels with the painter's transform left at the identity. Lines and rectangles are drawn
// without antialiasing so that they land on exact pixels; text may be antialiased.
//
// Geometry: a line of width w covers, across its direction, the w pixels from its coordinate
// - (w - 1) / 2 to its coordinate + w / 2 (integer halves), and along it the pixels from its
// start up to but not including its end. A rectangle never paints outside columns x1 to x2 - 1
// and rows y1 to y2 - 1: its outline lies on the outermost of them and a wider pen grows
// inwards. A dotted line (width 1 only) sets every second pixel, starting with its first; under
// a solid brush its gaps take the brush colour, under a clear brush they stay untouched.
// Horizontal and vertical lines are exact; slanted ones, which the sheet never draws, are left
// to Qt's own line drawing.
//
// Fonts: the face is looked up by name through ResolvedFamily; Height, the character cell
// (ascent plus descent), becomes the nearest whole Qt pixel size by the face's own metrics, and
// reads back as set; advances are whole pixels. A height below 1 draws and measures nothing.
//
// Speed: every text is measured and shaped once per font and kind of device, and on an image
// also kept as a ready-made picture, as are the dotted lines, so that redrawing the same sheet
// (every step of a scroll-bar drag) only copies pixels. The device's size is taken once per
// painter and page. Dotted lines drawn as strokes (on paper) are gathered and stroked together
// at the next drawing of another kind, FinishPage, SetPainter or the surface's end, so that a
// cell's grid is one path; others who draw with the painter themselves call FinishPage first.
// The painter's pen and font may be changed by others between calls; the surface sets what it
// needs each time.
class PainterSurface : public DrawingSurface {
  public:
    // A surface drawing with `painter` (may be null: bind one later with SetPainter).
    explicit PainterSurface(QPainter* painter = nullptr);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    // Draws with `painter` from now on, keeping font, pen, brush and the current point;
    // null unbinds it, and drawing then throws std::logic_error. What is gathered is drawn
    // with the painter bound before.
    void SetPainter(QPainter* painter);
    // Draws what is gathered and forgets the device's size: before the device turns to a new
    // page, whose size may differ, or before the painter is used by other hands.
    void FinishPage();
    // The painter bound now, or null.
    QPainter* Painter() const;

    // Sets the colour of the glyphs, the desktop's window-text colour (black unless set).
    void SetTextColor(Color color);
    // The colour of the glyphs.
    Color TextColor() const;

    // DrawingSurface, with the behaviour described above.
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    int32_t TextWidth(const std::string& text) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;

  protected:
    // The painter to draw with now; throws std::logic_error when none is bound. A surface whose
    // device may be unavailable overrides this to refuse with an error of its own.
    virtual QPainter& Target();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sumivex
