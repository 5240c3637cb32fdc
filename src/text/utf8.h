// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "src/generation/shown_text.h"

namespace sumivex {

// The text of the UTF-8 literal `utf8`: the Japanese texts of the window, the command line and
// the settings files' messages. In a library of its own below all others that link Qt, so that
// the window, the settings files, printing, the command line and the tests share this one
// without including any of each other.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// `text` as every message shows a file name, a key or a value (ShownText).
inline QString ShownText(const QString& text) {
    return QString::fromStdString(ShownText(text.toStdString()));
}

}  // namespace sumivex
