// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
class QString;

namespace sumivex {

// The PNG picture at resource path `path`, or a null image when it cannot be read. It is read
// as PNG by Qt's own reader: asked without a format, Qt first loads every image-format plug-in
// installed and asks each whether it reads the file, which costs the start-up more than reading
// the pictures. A picture read once is kept, so each is read once at the most.
QImage ResourcePicture(const QString& path);

// Reads the program's own pictures (the PNG files under :/sumivex) ahead of their first use: at
// start-up, while the main thread would otherwise wait for the font configuration.
void ReadProgramPictures();

// Reads the pictures the widget style draws the controls of the window with, as PNG, into the
// pixmap cache where the style looks first: the style asks for them without a format.
void ReadStylePictures();

}  // namespace sumivex
