// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sumivex {

// The text of the UTF-8 literal `utf8`: the Japanese texts of the window and the command line.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace sumivex
