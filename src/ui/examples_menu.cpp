// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/examples_menu.h"

#include <QAction>
#include <QMenu>
#include <map>

namespace sumivex {

// Sorts the units by school year through an ordered map: one pass collects the years, the year
// submenus are then made in rising order, and a second pass adds each item to its year.
QMenu* AddExamplesMenu(QMenu& menu, const std::vector<ExampleUnit>& units,
                       std::function<void(const QString& path)> open, QAction* before) {
    if (units.empty()) return nullptr;
    auto* examples = new QMenu(QString::fromUtf8("例を開く"), &menu);
    menu.insertMenu(before, examples);
    examples->setObjectName(QStringLiteral("mnuExamples"));
    std::map<int, QMenu*> years;
    for (const ExampleUnit& unit : units) years[unit.year] = nullptr;
    for (auto& [year, submenu] : years)
        submenu = examples->addMenu(QString::number(year) + QString::fromUtf8("年"));
    for (const ExampleUnit& unit : units) {
        QAction* item = years[unit.year]->addAction(unit.title);
        item->setToolTip(unit.path);
        // The path is copied into the handler, so the item still works once the caller's `units`
        // are gone.
        QObject::connect(item, &QAction::triggered, examples,
                         [open, path = unit.path] { open(path); });
    }
    return examples;
}

}  // namespace sumivex
