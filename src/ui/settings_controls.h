// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/settings/window_settings.h"

class QString;

namespace sumivex {

class TForm1;

// Reads every choice of `form` from its controls, mapped as the generation and the drawing map
// them; the margin is the one in effect, the position of its bar. A bound field or the sheet
// number that holds no integer throws ConvertError naming its text.
WindowSettings ReadWindowSettings(const TForm1& form);

// Sets the controls of `form` to `settings` the way the user's typing and clicks set them, so
// that every handler runs as for the user: the count follows at once, the margin field and bar
// agree, and a previewed sheet is redrawn by the margin and line-width handlers. The margin and
// line width come last, so that such a redraw shows every other choice of `settings`. Every
// control is set even when a handler fails on the way; the first failure is thrown afterwards.
void ApplyWindowSettings(TForm1& form, const WindowSettings& settings);

// Opens the settings file at `path` into `form` as the program starts. A file that cannot be
// read leaves the defaults in place; its message goes to standard error, and to the error box
// over the window once the event loop runs.
void OpenSettingsAtStart(TForm1& form, const QString& path);

}  // namespace sumivex
