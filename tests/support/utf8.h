// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace sumivex::testing {

// The text of the UTF-8 literal `utf8`, for the Japanese texts the tests compare with.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace sumivex::testing
