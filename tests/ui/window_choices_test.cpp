// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's choices as typed values: every item index of the window's groups, even -1, maps
// to one value, read from the controls at the moment of use.
#include "src/ui/window_choices.h"

#include <gtest/gtest.h>

#include "src/generation/sheet_settings.h"
#include "src/text/utf8.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "tests/support/recording_message_boxes.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;

// Calls the three mapping functions directly, without a window. One index goes to all three, so
// each row pins down how every function treats the same number.
TEST(WindowChoicesTest, EveryItemIndexMapsToOneValue) {
    struct Case {
        int index;
        Operation operation;
        ProblemStyle style;
        CarryMode carry;
    };
    // Index 0 alone gives Add and Required, and index 1 alone gives Expression and None. Index 2
    // and -1 give the same row: Subtract, Column and Mixed, so an index with no meaning of its own
    // still yields a usable value.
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

// The other way, each choice has the item that selects it, and the window's group shows it.
TEST(WindowChoicesTest, EveryChoiceHasTheItemThatSelectsIt) {
    RecordingMessageBoxes boxes;
    TForm1 form;
    for (Operation op : {Operation::Add, Operation::Subtract}) {
        EXPECT_EQ(OperationAt(OperationItem(op)), op);
        form.MarkCheck->SetItemIndex(OperationItem(op));
        EXPECT_EQ(form.Choices().SheetOperation(), op);
    }
    for (ProblemStyle style : {ProblemStyle::Column, ProblemStyle::Expression}) {
        EXPECT_EQ(StyleAt(StyleItem(style)), style);
        form.QStyle->SetItemIndex(StyleItem(style));
        EXPECT_EQ(form.Choices().SheetStyle(), style);
    }
    for (CarryMode mode : {CarryMode::Required, CarryMode::None, CarryMode::Mixed}) {
        EXPECT_EQ(CarryAt(CarryItem(mode)), mode);
        form.KuriH->SetItemIndex(CarryItem(mode));
        EXPECT_EQ(form.Choices().Carry(DigitPlace::H), mode);
    }
    for (int32_t count : kProblemCounts) {
        form.QPattern->SetItemIndex(CountItem(count));
        EXPECT_EQ(form.Choices().ProblemCount(), count);
    }
    EXPECT_EQ(CountItem(10), -1) << "a count the group does not offer has no item";
}

// Each value follows its own control of the window as it is when asked, and none follows
// another's.
TEST(WindowChoicesTest, ReadsEachControlAtTheMomentOfUse) {
    // Declared before the form, so it is there while the form is constructed and outlives its
    // destruction.
    RecordingMessageBoxes boxes;
    TForm1 form;
    // Made once, before any control is changed. Values copied at this point would still pass the
    // first row, which matches a new window, but fail at the second, where the operation becomes
    // Subtract.
    const WindowChoices choices(form);
    RadioGroup& operation = *form.MarkCheck;
    RadioGroup& style = *form.QStyle;
    RadioGroup& frame = *form.rgWaku;
    ScrollBar& lineWidth = *form.sbLineWidth;

    struct Case {
        int operation, style, frame, width;
        Operation wantOperation;
        ProblemStyle wantStyle;
        bool wantGrid;
    };
    // The second to fourth rows each move one group away from the first row, so a value read from
    // the wrong group shows up: with operation 1 and style 0, a style taken from the operation
    // would come out as Expression. The last row leaves all three groups at -1, where the grid is
    // off, since only frame 0 turns it on.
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
        // All four controls are set in every row, so no row depends on what the one before it
        // left.
        operation.SetItemIndex(c.operation);
        style.SetItemIndex(c.style);
        frame.SetItemIndex(c.frame);
        lineWidth.SetPosition(c.width);
        EXPECT_EQ(choices.SheetOperation(), c.wantOperation);
        EXPECT_EQ(choices.SheetStyle(), c.wantStyle);
        EXPECT_EQ(choices.GridOn(), c.wantGrid);
        // Compared with the position itself, because the width passes through unmapped.
        EXPECT_EQ(choices.LineWidth(), c.width);
    }
}

// The settings of the generation come from the window's controls as they are when asked.
TEST(WindowChoicesTest, TheSettingsAreReadFromTheControlsAtTheMomentOfUse) {
    RecordingMessageBoxes boxes;
    TForm1 form;
    EXPECT_EQ(form.Choices().SheetNumberText(), "1");
    EXPECT_EQ(form.Choices().ProblemCount(), 9);
    EXPECT_EQ(form.Choices().SheetOperation(), Operation::Add);
    EXPECT_EQ(form.Choices().SheetStyle(), ProblemStyle::Column);
    EXPECT_TRUE(form.Choices().GridOn());
    EXPECT_EQ(form.Choices().LineWidth(), 1);
    EXPECT_EQ(form.Choices().Carry(DigitPlace::H), CarryMode::Mixed);

    form.PrnNum->SetText(U("7番"));
    form.QPattern->SetItemIndex(3);
    form.MarkCheck->SetItemIndex(1);
    form.QStyle->SetItemIndex(1);
    form.rgWaku->SetItemIndex(1);
    form.sbLineWidth->SetPosition(4);
    form.KuriS->SetItemIndex(0);
    form.KuriI->SetItemIndex(1);
    form.PreJ1->SetText(QStringLiteral("3"));
    form.PreJ2->SetText(QStringLiteral(" "));
    form.BackJ1->SetText(QString());
    form.BackJ2->SetText(QStringLiteral("9"));
    EXPECT_EQ(form.Choices().SheetNumberText(), "7番");
    EXPECT_EQ(form.Choices().ProblemCount(), 18);
    EXPECT_EQ(form.Choices().SheetOperation(), Operation::Subtract);
    EXPECT_EQ(form.Choices().SheetStyle(), ProblemStyle::Expression);
    EXPECT_FALSE(form.Choices().GridOn());
    EXPECT_EQ(form.Choices().LineWidth(), 4);
    EXPECT_EQ(form.Choices().Carry(DigitPlace::S), CarryMode::Required);
    EXPECT_EQ(form.Choices().Carry(DigitPlace::I), CarryMode::None);
    EXPECT_EQ(form.Choices().Carry(DigitPlace::M), CarryMode::Mixed);
    const PlaceBounds j = form.Choices().Bounds(DigitPlace::J);
    EXPECT_EQ(j.first1, "3");
    EXPECT_EQ(j.first2, " ");
    EXPECT_EQ(j.second1, "");
    EXPECT_EQ(j.second2, "9");
    const PlaceBounds h = form.Choices().Bounds(DigitPlace::H);
    EXPECT_EQ(h.first1, "0");
    EXPECT_EQ(form.State().ProblemCount, 9) << "setting the choice from code is no click";
}

}  // namespace
}  // namespace sumivex
