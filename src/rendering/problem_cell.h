// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/generation/sheet_state.h"
#include "src/rendering/drawing_surface.h"
#include "src/rendering/sheet_choices.h"

namespace sumivex {

// Font height of the column form, in sheet units; also the grid's measuring height and the
// height of each grid row.
inline constexpr double kColumnFontHeight = 16;
// Font height of the expression form, in sheet units.
inline constexpr double kExpressionFontHeight = 9;

// Device pixels for `length` sheet units: `state.Scale` widened exactly to double, times
// `length`, rounded to the nearest integer (halves to even) and wrapped to 32 bits.
int32_t ScaleLen(double length, const SheetState& state);

// Height in device pixels of a cell below its top edge: the three rows of its grid, which also
// hold the three lines of the column form.
int32_t CellHeight(const SheetState& state);

// `text` with one blank between each of its characters: '123' gives '1 2 3', a text of k >= 1
// characters gives 2k - 1, an empty text stays empty.
std::string SpaceOut(std::string_view text);

// Draws one problem on `canvas` with the top-left corner of its grid at (`x`, `y`): the
// operands `firstText` and `secondText` with `sign` ("+" or "-") in the form `choices` select,
// the answer by the sheet's own operation (`state.GeneratedOperation`) when `state.ShowAnswers`
// is 1, and the dotted grid when the frame choice is on.
// Leaves the font height at ScaleLen(16), the style plain after the column form and the pen
// dotted at the chosen width after a grid; sets no face, colour or brush. Both texts are
// converted before anything is drawn: a text that is not an integer throws ConvertError.
void Hissan(DrawingSurface& canvas, int32_t x, int32_t y, std::string_view firstText,
            std::string_view secondText, std::string_view sign, const SheetChoices& choices,
            const SheetState& state);

}  // namespace sumivex
