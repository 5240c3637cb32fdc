// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "src/generation/sheet_state.h"
#include "src/rendering/drawing_surface.h"
#include "src/rendering/sheet_choices.h"

namespace sumivex {

// Width of the preview pane in pixels, which is the width of the sheet in sheet units.
inline constexpr int32_t kPaneWidth = 320;
// Height of the preview pane in pixels, which is the height of the sheet in sheet units.
inline constexpr int32_t kPaneHeight = 441;

// The heading texts of the sheet.
inline constexpr const char* kAddTitle = "たし算";
inline constexpr const char* kSubtractTitle = "ひき算";
inline constexpr const char* kSheetNumberLabel = "問題No.";
inline constexpr const char* kAnswerField = "（　　　　　　　　　　　）";
inline constexpr const char* kInstruction = "計算しましょう";

// Draws one whole sheet on `canvas`, a surface of `w` x `h` device pixels: sets `state.Scale`
// so that the sheet fits, paints the white page with the pen in force, draws the heading and
// then the problems of `state.Table` in rows of three spread over the surface, the last row
// ending inside it. Title, signs and answers follow `state.GeneratedOperation`. Slots after the
// last full row are not drawn, nor slots whose texts no generation has written. The brush is
// left clear, the pen black, the face "ＭＳ 明朝". A cell that fails (a text that is not an
// integer) ends the sheet there with its exception.
void MakePrint(DrawingSurface& canvas, int32_t w, int32_t h, const SheetChoices& choices,
               SheetState& state);

// Converts every text that MakePrint draws of `state`'s problems, in the order it draws them,
// without drawing: throws the ConvertError that MakePrint would end the sheet with, so that a
// sheet that cannot be drawn is found before a print job is opened for it.
void CheckSheetTexts(const SheetState& state);

// Draws `note` small in the top right corner of a sheet that MakePrint has drawn on `canvas`,
// above its heading, at `state.Scale`: an answer sheet of a class set carries its set's key and
// its number there, so that the teacher's copy tells how to print any pupil's sheet again.
// Leaves the face "ＭＳ 明朝".
void DrawSheetNote(DrawingSurface& canvas, const std::string& note, const SheetState& state);

}  // namespace sumivex
