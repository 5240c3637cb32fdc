// SPDX-License-Identifier: GPL-3.0-or-later
// The window's choices as typed values: every item index of the window's groups, even -1, maps
// to one value, read from the controls at the moment of use.
#include "src/ui/window_choices.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"

namespace sumivex {
namespace {

TEST(WindowChoicesTest, EveryItemIndexMapsToOneValue) {
    struct Case {
        int index;
        Operation operation;
        ProblemStyle style;
        CarryMode carry;
    };
    const Case cases[] = {
        {0, Operation::Add, ProblemStyle::Column, CarryMode::Required},
        {1, Operation::Subtract, ProblemStyle::Expression, CarryMode::None},
        {2, Operation::Subtract, ProblemStyle::Column, CarryMode::Mixed},
        {-1, Operation::Subtract, ProblemStyle::Column, CarryMode::Mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(OperationAt(c.index), c.operation);
        EXPECT_EQ(StyleAt(c.index), c.style);
        EXPECT_EQ(CarryAt(c.index), c.carry);
    }
}

// The choices over groups and a bar of their own: each value follows its own control as it is
// when asked, and none follows another's.
TEST(WindowChoicesTest, ReadsEachControlAtTheMomentOfUse) {
    QWidget parent;
    const QStringList two = {QStringLiteral("a"), QStringLiteral("b")};
    RadioGroup operation(&parent, QString(), two, 1, 0);
    RadioGroup style(&parent, QString(), two, 1, 0);
    RadioGroup frame(&parent, QString(), two, 1, 0);
    ScrollBar lineWidth(&parent, 1, 4, 1, 1, 1);
    const WindowChoices choices(operation, style, frame, lineWidth);

    struct Case {
        int operation, style, frame, width;
        Operation wantOperation;
        ProblemStyle wantStyle;
        bool wantGrid;
    };
    const Case cases[] = {
        {0, 0, 0, 1, Operation::Add, ProblemStyle::Column, true},
        {1, 0, 0, 1, Operation::Subtract, ProblemStyle::Column, true},
        {0, 1, 0, 2, Operation::Add, ProblemStyle::Expression, true},
        {0, 0, 1, 4, Operation::Add, ProblemStyle::Column, false},
        {-1, -1, -1, 3, Operation::Subtract, ProblemStyle::Column, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.operation << " " << c.style << " " << c.frame << " " << c.width);
        operation.SetItemIndex(c.operation);
        style.SetItemIndex(c.style);
        frame.SetItemIndex(c.frame);
        lineWidth.SetPosition(c.width);
        EXPECT_EQ(choices.SheetOperation(), c.wantOperation);
        EXPECT_EQ(choices.SheetStyle(), c.wantStyle);
        EXPECT_EQ(choices.GridOn(), c.wantGrid);
        EXPECT_EQ(choices.LineWidth(), c.width);
    }
}

}  // namespace
}  // namespace sumivex
