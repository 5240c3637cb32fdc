// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;

namespace sumivex {

// "ＭＳ 明朝" with a character height (without internal leading) of `pixelHeight` pixels, which
// is Qt's pixel size; the font names IPA Mincho, its stand-in, where the face is missing.
QFont MinchoFont(int pixelHeight);

// The form font: the desktop's default user-interface font, by the family it is shown in, at a
// character height of 13 pixels.
QFont FormFont();

}  // namespace sumivex
