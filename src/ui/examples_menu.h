// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "src/settings/example_units.h"

class QAction;
class QMenu;

namespace sumivex {

// Adds to `menu` the submenu 例を開く of `units`, before the item `before` (at the end when
// null), grouped by school year (1年, 2年, …) in the order of the years, each unit an item by
// its title in the units' order; choosing one calls `open` with the unit's settings file.
// Returns the submenu, or null and adds nothing when there are no units.
QMenu* AddExamplesMenu(QMenu& menu, const std::vector<ExampleUnit>& units,
                       std::function<void(const QString& path)> open, QAction* before = nullptr);

}  // namespace sumivex
