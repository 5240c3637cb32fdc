// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIcon;

namespace sumivex {

// The program's icon for its window: the PNG pictures in the resources, one for each size up to
// 64 pixels (named after it, as 16.png), made from the drawing in data/icons at build time. No icon
// theme is asked, so that the window shows the same icon wherever it runs, without a theme look-up
// or an SVG renderer at start-up.
QIcon ProgramIcon();

}  // namespace sumivex
