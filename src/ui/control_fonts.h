// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;
class QString;

namespace sumivex {

// "ＭＳ 明朝" with a character height (without internal leading) of `pixelHeight` pixels, which
// is Qt's pixel size; the font names IPA Mincho, its stand-in, where the face is missing.
QFont MinchoFont(int pixelHeight);

// The family of the form font for a desktop whose user-interface font is `desktopFamily`: that
// family when it is installed and writes Japanese, otherwise "ＭＳ ゴシック" (or IPA Gothic, its
// stand-in), the Japanese system face.
QString FormFamily(const QString& desktopFamily);

// The form font: FormFamily of the desktop's default user-interface font, at a character
// height of 13 pixels.
QFont FormFont();

}  // namespace sumivex
