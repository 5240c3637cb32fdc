// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/examples_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <vector>

#include "src/settings/example_units.h"

namespace sumivex {
namespace {

// Builds the examples menu from a list of units and checks its year submenus, their items and the
// path each item hands to the callback. The tests trigger the actions directly, without showing a
// menu, and the callback collects the paths in `opened`, so the order of the triggers is the order
// compared. One test uses units made up on the spot, one an empty list, and one the units read
// from SUMIVEX_EXAMPLES_DIR.
QString U8(const char* text) { return QString::fromUtf8(text); }

// The titles of the items of `menu`, without its separators.
QStringList Titles(const QMenu& menu) {
    QStringList titles;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) titles << action->text();
    return titles;
}

TEST(ExamplesMenuTest, TheUnitsAreGroupedByYearAndOpenTheirFiles) {
    QMenu menu;
    menu.addAction(U8("設定を開く…"));
    // The years come unsorted, and 3 is missing: the menu must sort them and leave out a year
    // without units, giving 1, 2, 4.
    const std::vector<ExampleUnit> units = {
        {2, U8("ひき算 二"), QStringLiteral("/e/b.sumivex")},
        {1, U8("たし算 一"), QStringLiteral("/e/a.sumivex")},
        {2, U8("たし算 二"), QStringLiteral("/e/c.sumivex")},
        {4, U8("大きな数"), QStringLiteral("/e/d.sumivex")},
    };
    QStringList opened;
    QMenu* examples = AddExamplesMenu(menu, units, [&](const QString& path) { opened << path; });
    ASSERT_NE(examples, nullptr);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    EXPECT_EQ(Titles(menu), (QStringList{U8("設定を開く…"), U8("例を開く")}));
    EXPECT_EQ(Titles(*examples), (QStringList{U8("1年"), U8("2年"), U8("4年")}));
    const QList<QAction*> years = examples->actions();
    // Fatal, because the lines below index the three years.
    ASSERT_EQ(years.size(), 3);
    EXPECT_EQ(Titles(*years[0]->menu()), QStringList{U8("たし算 一")});
    // Within a year, the units' own order.
    EXPECT_EQ(Titles(*years[1]->menu()), (QStringList{U8("ひき算 二"), U8("たし算 二")}));
    EXPECT_EQ(Titles(*years[2]->menu()), QStringList{U8("大きな数")});
    // In 2年 the second item is the third unit of the list, hence /e/c.sumivex first in `opened`.
    years[1]->menu()->actions()[1]->trigger();
    years[2]->menu()->actions()[0]->trigger();
    EXPECT_EQ(opened,
              (QStringList{QStringLiteral("/e/c.sumivex"), QStringLiteral("/e/d.sumivex")}));
}

TEST(ExamplesMenuTest, NoUnitsAddNothing) {
    QMenu menu;
    EXPECT_EQ(AddExamplesMenu(menu, {}, [](const QString&) {}), nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
}

// The installed list gives every unit under its year, and every unit opens its own file.
TEST(ExamplesMenuTest, TheInstalledUnitsEachHaveTheirItem) {
    const std::vector<ExampleUnit> units = ReadExampleUnits(QStringLiteral(SUMIVEX_EXAMPLES_DIR));
    ASSERT_GE(units.size(), 12u);
    QMenu menu;
    QStringList opened;
    QMenu* examples = AddExamplesMenu(menu, units, [&](const QString& path) { opened << path; });
    ASSERT_NE(examples, nullptr);
    EXPECT_EQ(Titles(*examples), (QStringList{U8("1年"), U8("2年"), U8("3年"), U8("4年")}));
    QStringList expected;
    for (QAction* year : examples->actions())
        for (QAction* item : year->menu()->actions()) item->trigger();
    // The items are triggered year by year, yet the result is compared with the units in the order
    // they were read. This therefore also requires ReadExampleUnits to return them already grouped
    // by rising year.
    for (const ExampleUnit& unit : units) expected << unit.path;
    EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace sumivex
