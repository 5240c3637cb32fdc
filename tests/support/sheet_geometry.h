// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex::testing {

// Where the drawing puts the problems, in sheet units (pixels of the pane): the top of the
// first problem row and the height of a grid row.
inline constexpr int kFirstRowTop = 60;
inline constexpr int kGridRowHeight = 16;
// The width of a problem column at the start-up margin: (320 - 15) div 3.
inline constexpr int kColumnWidth = 101;
// The device pixels of a dot of a dotted grid line on a page laid out at 300 dpi, and of the
// gap after it: 1/100 inch.
inline constexpr int kPaperDot = 3;

}  // namespace sumivex::testing
