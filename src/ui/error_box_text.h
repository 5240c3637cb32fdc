// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>

namespace sumivex {

// The text the error box shows for an exception's UTF-8 `message`: the message itself, with a
// "." added when its last character comes after "." in character-code order (every non-ASCII
// character does). An empty message stays empty.
std::string ErrorBoxText(std::string_view message);

// `text` cut down to its first and last characters, `keep` of them in all (the odd one at the
// start), with "…" in place of the rest; a text of at most `keep` characters stays as it is.
// A character is a grapheme (a letter with its combining marks, an emoji sequence, a surrogate
// pair, CR LF), so that the cut never splits what shows as one character.
QString ElideMiddle(const QString& text, qsizetype keep);

}  // namespace sumivex
