// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "src/generation/digit_place.h"
#include "src/ui/bevel.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/image.h"
#include "src/ui/label.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/shape.h"

namespace sumivex {
namespace {

// The widgets assistive technology finds below `iface`, depth first.
std::vector<QWidget*> Reachable(QAccessibleInterface* iface) {
    std::vector<QWidget*> found;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) {
            ADD_FAILURE() << "child " << i << " of " << qPrintable(iface->text(QAccessible::Name))
                          << " is missing";
            // A missing child is recorded as a failure without ending the walk, so its siblings
            // are still examined and one run names each gap.
            continue;
        }
        // The tree must agree in both directions, as a screen reader may move up or sideways from
        // the child it is on. The parent is compared by the object behind it, so two interfaces
        // for the same widget count as equal.
        EXPECT_EQ(iface->indexOfChild(child), i);
        EXPECT_EQ(child->parent()->object(), iface->object());
        // An accessible child need not be a widget. One that is not is left out of the list, but
        // the walk still goes below it.
        if (auto* widget = qobject_cast<QWidget*>(child->object())) found.push_back(widget);
        for (QWidget* below : Reachable(child)) found.push_back(below);
    }
    return found;
}

bool Contains(const std::vector<QWidget*>& widgets, const QWidget* widget) {
    return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
}

// Gives each test a new window that has not been shown. A test that depends on visibility has to
// show `form_` itself.
class AccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override { form_ = std::make_unique<TForm1>(); }

    std::unique_ptr<TForm1> form_;
};

TEST_F(AccessibilityTest, TheWindowIsAWindowNamedAfterTheProgram) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Sumivex"));
}

TEST_F(AccessibilityTest, WhatTheUserActsOnIsListedAndTheDecorationIsNot) {
    // Qt reports a widget that is not on screen as invisible, so the checks on the kept widgets'
    // state below need the window shown first.
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    const std::vector<QWidget*> reachable =
        Reachable(QAccessible::queryAccessibleInterface(form_.get()));

    std::vector<QWidget*> kept = {
        form_->MarkCheck, form_->QPattern,     form_->QStyle,        form_->rgWaku,
        form_->PrnNum,    form_->sbLeftMargin, form_->edtLeftMargin, form_->sbLineWidth,
        form_->edLineW,   form_->btnSetPrn,    form_->PreViewBtn,    form_->PrintOutBtn,
        form_->BitBtn2,   form_->BitBtn1,      form_->PaintBox1,     form_->Label11,
        form_->Label13,   form_->Label14,      form_->Label15,       form_->Label16};
    // The fields of a digit place are reached by place instead of by member name: each place adds
    // its carry group and then its bound fields.
    for (DigitPlace place :
         {DigitPlace::M, DigitPlace::S, DigitPlace::H, DigitPlace::J, DigitPlace::I}) {
        kept.push_back(form_->CarryGroup(place));
        for (EditField* field : form_->BoundFields(place)) kept.push_back(field);
    }
    // Each widget is checked in two ways: the walk down from the window must meet it, and its own
    // interface, asked for directly, must have a name and be visible.
    for (QWidget* widget : kept) {
        SCOPED_TRACE(qPrintable(widget->objectName()));
        EXPECT_TRUE(Contains(reachable, widget));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(iface->state().invisible);
    }
    // The walk must also go inside a group: its items are expected as widgets of their own, not
    // merely as part of the group.
    for (QRadioButton* item : form_->QStyle->Items()) EXPECT_TRUE(Contains(reachable, item));

    std::vector<QWidget*> decoration = {form_->Shape1, form_->Image1};
    for (Bevel* bevel : form_->findChildren<Bevel*>()) decoration.push_back(bevel);
    for (Label* label :
         {form_->Label1, form_->Label2, form_->Label3, form_->Label4, form_->Label5, form_->Label6,
          form_->Label7, form_->Label8, form_->Label9, form_->Label10})
        decoration.push_back(label);
    // Shape1 and Image1 make 2 and the captions 10, so the search must have found 14 bevels. A
    // bevel added to the window or taken from it stops the test here, and a search that finds none
    // cannot pass unnoticed.
    ASSERT_EQ(decoration.size(), 26u);
    for (QWidget* widget : decoration) {
        SCOPED_TRACE(
            qPrintable(widget->objectName() + QLatin1Char(' ') + widget->accessibleName()));
        EXPECT_TRUE(IsDecorative(widget));
        EXPECT_FALSE(Contains(reachable, widget));
        // Reached through an event all the same, it says nothing and shows nothing.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        // The lines below use the pointer, so a null ends the test here instead of crashing it.
        ASSERT_NE(iface, nullptr);
        EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(iface->state().invisible);
        // Without children, a decoration cannot bring anything below it back into the listing.
        EXPECT_EQ(iface->childCount(), 0);
    }
}

// Frames, shapes and pictures count as decoration from the moment they are built, while a label
// does so only after MarkDecorative. The unmarked label and the window show that the mark does not
// spread to siblings or to the parent.
TEST(Accessibility, DecorationIsWhatIsMarked) {
    // Comes before the first query because Qt keeps the interface it has made for an object and
    // hands out the same one later.
    InstallAccessibility();
    QWidget window;
    // The window owns these widgets through their parent pointer and deletes them when it goes out
    // of scope.
    auto* bevel = new Bevel(&window, BevelShape::Box, BevelStyle::Lowered);
    auto* shape = new Shape(&window, Qt::black, Qt::white);
    auto* image = new Image(&window, QStringLiteral(":/sumivex/decoration.png"));
    auto* plain = new Label(&window, QStringLiteral("caption"));
    auto* marked = new Label(&window, QStringLiteral("~"));
    // This query has to come before the mark: it makes Qt create and keep an interface for the
    // label, so the check after the mark covers a widget that has already been read once.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(marked)->text(QAccessible::Name),
              QStringLiteral("~"));
    MarkDecorative(marked);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(marked)->text(QAccessible::Name).isEmpty())
        << "the reading made before the mark gives way";
    EXPECT_TRUE(IsDecorative(bevel));
    EXPECT_TRUE(IsDecorative(shape));
    EXPECT_TRUE(IsDecorative(image));
    EXPECT_FALSE(IsDecorative(plain));
    EXPECT_TRUE(IsDecorative(marked));
    EXPECT_FALSE(IsDecorative(&window));
}

// Other kinds of windows keep the reading Qt gives them; a plain top-level widget becomes a
// window, whichever program part builds it.
TEST(Accessibility, OnlyPlainTopLevelWidgetsBecomeWindows) {
    // The second call is deliberate: the roles and the child count below must also hold after a
    // repeated installation.
    InstallAccessibility();
    InstallAccessibility();
    QDialog dialog;
    QWidget window;
    // Same class as `window`, but with a parent. Having no parent is what makes the difference
    // between the roles Window and Client here.
    auto* child = new QWidget(&window);
    auto* label = new QLabel(QStringLiteral("text"), &window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child)->role(), QAccessible::Client);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::StaticText);
    // Counts `child` and `label`. The dialog has no parent, so it does not belong to this window.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->childCount(), 2);
}

}  // namespace
}  // namespace sumivex
