// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>

class QFont;

namespace sumivex {

// The metrics of `font` on a screen of 96 dpi, the resolution every place of the window is
// measured in. A control hands them to the style in its style options, so that the style sizes
// indicators, arrows and margins in the same pixels as the control's fixed place, whatever
// resolution the desktop sets for fonts.
QFontMetrics PlainPixelMetrics(const QFont& font);

}  // namespace sumivex
