// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/radio_group.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "src/ui/control_fonts.h"
#include "src/ui/edit_field.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::ShowActive;

// A shown, active window with a field followed by a three-item group and a two-column group.
class RadioGroupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.resize(300, 200);
        field_ = new EditField(&window_);
        field_->setGeometry(0, 0, 40, 23);
        group_ =
            new RadioGroup(&window_, QStringLiteral("Mode"),
                           {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1, 2);
        group_->setGeometry(0, 30, 80, 81);
        pair_ = new RadioGroup(&window_, QStringLiteral("Form"),
                               {QStringLiteral("x"), QStringLiteral("y")}, 2, 0);
        pair_->setGeometry(100, 30, 109, 41);
        QWidget::setTabOrder(field_, group_->Items()[0]);
        QWidget::setTabOrder(group_->Items()[0], group_->Items()[1]);
        QWidget::setTabOrder(group_->Items()[1], group_->Items()[2]);
        QWidget::setTabOrder(group_->Items()[2], pair_->Items()[0]);
        QWidget::setTabOrder(pair_->Items()[0], pair_->Items()[1]);
        group_->SetOnClick([this](QObject* sender) {
            ASSERT_EQ(sender, group_);
            clicks_.push_back(group_->ItemIndex());
        });
        ASSERT_TRUE(ShowActive(window_));
    }

    QRadioButton* Item(RadioGroup* group, int i) const {
        return group->Items()[static_cast<size_t>(i)];
    }

    QWidget window_;
    EditField* field_ = nullptr;
    RadioGroup* group_ = nullptr;
    RadioGroup* pair_ = nullptr;
    std::vector<int> clicks_;
};

// The index a group starts with checks that item alone, and the index reads back whichever
// item is checked; -1 checks none.
TEST_F(RadioGroupTest, TheIndexAndTheCheckedItemAgree) {
    for (int index : {2, 0, 1, -1}) {
        SCOPED_TRACE(index);
        if (index != 2) group_->SetItemIndex(index);
        EXPECT_EQ(group_->ItemIndex(), index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Item(group_, i)->isChecked(), i == index) << i;
    }
    Item(group_, 1)->setChecked(true);
    EXPECT_EQ(group_->ItemIndex(), 1);
}

TEST_F(RadioGroupTest, SettingTheIndexFromCodeIsNoClick) {
    group_->SetItemIndex(0);
    EXPECT_EQ(group_->ItemIndex(), 0);
    group_->SetItemIndex(-1);
    EXPECT_EQ(group_->ItemIndex(), -1);
    group_->SetItemIndex(1);
    EXPECT_EQ(group_->ItemIndex(), 1);
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(RadioGroupTest, AMouseSelectionClicksOnce) {
    QTest::mouseClick(Item(group_, 0), Qt::LeftButton);
    EXPECT_EQ(group_->ItemIndex(), 0);
    EXPECT_EQ(clicks_, std::vector<int>{0});
    EXPECT_TRUE(Item(group_, 0)->hasFocus());
    QTest::mouseClick(Item(group_, 0), Qt::LeftButton);
    EXPECT_EQ(clicks_, std::vector<int>{0}) << "the item was selected already";
}

TEST_F(RadioGroupTest, ArrowKeysSelectAndGoRound) {
    Item(group_, 2)->setFocus();
    QTest::keyClick(Item(group_, 2), Qt::Key_Down);
    EXPECT_TRUE(Item(group_, 0)->hasFocus());
    QTest::keyClick(Item(group_, 0), Qt::Key_Up);
    QTest::keyClick(Item(group_, 2), Qt::Key_Left);
    QTest::keyClick(Item(group_, 1), Qt::Key_Right);
    EXPECT_EQ(clicks_, (std::vector<int>{0, 2, 1, 2}));
}

TEST_F(RadioGroupTest, TabReachesAGroupThroughItsSelectedItemOnly) {
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_Tab);
    EXPECT_TRUE(Item(group_, 2)->hasFocus());
    QTest::keyClick(Item(group_, 2), Qt::Key_Tab);
    EXPECT_TRUE(Item(pair_, 0)->hasFocus());
    group_->SetItemIndex(0);
    QTest::keyClick(Item(pair_, 0), Qt::Key_Backtab);
    EXPECT_TRUE(Item(group_, 0)->hasFocus());
    EXPECT_TRUE(clicks_.empty()) << "moving the focus selects nothing";
}

TEST_F(RadioGroupTest, ItemsFillColumnsTopToBottom) {
    const QRect a = Item(group_, 0)->geometry();
    const QRect b = Item(group_, 1)->geometry();
    const QRect c = Item(group_, 2)->geometry();
    EXPECT_EQ(a.left(), b.left());
    EXPECT_EQ(b.left(), c.left());
    EXPECT_LT(a.top(), b.top());
    EXPECT_LT(b.top(), c.top());
    EXPECT_LE(c.bottom(), group_->height());
    const QRect x = Item(pair_, 0)->geometry();
    const QRect y = Item(pair_, 1)->geometry();
    EXPECT_EQ(x.top(), y.top());
    EXPECT_LT(x.right(), y.left());
    EXPECT_LE(y.right(), pair_->width());
}

// Where an item's parts lie in its group, as the style draws them.
struct ItemParts {
    QRect indicator;
    int textLeft;   // the text's origin
    int textRight;  // the last column of its advance
    int inkLeft;    // the first column of its ink
    int inkRight;   // the last column of its ink
};

ItemParts PartsOf(const RadioGroup& group, int index) {
    const QRadioButton* item = group.Items()[static_cast<size_t>(index)];
    const QStyleOptionButton option = group.ItemStyleOption(index);
    const QRect indicator =
        item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
    const QRect contents =
        item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
    const int origin = item->x() + contents.left();
    const QRect ink = option.fontMetrics.tightBoundingRect(item->text());
    return {indicator.translated(item->pos()), origin,
            origin + option.fontMetrics.horizontalAdvance(item->text()) - 1, origin + ink.left(),
            origin + ink.right()};
}

// Whether column `x` of `image` holds ink (anything clearly darker than the frame's inside)
// between rows `top` and `bottom`.
bool HasInk(const QImage& image, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        if (qGray(image.pixel(x, y)) < 200) return true;
    return false;
}

// The two-column groups of the window, in its fonts and places: before, the second indicator
// touched the first text and the last text ended two pixels from the frame.
TEST(RadioGroupColumns, TwoItemRowsAreSpacedEvenlyInsideTheFrame) {
    struct Case {
        const char* caption;
        const char* first;
        const char* second;
        int width;
    };
    const Case cases[] = {
        {"問題形式", "筆算", "式", 109},
        {"枠", "あり", "なし", 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget window;
        window.resize(200, 80);
        auto* group =
            new RadioGroup(&window, QString::fromUtf8(c.caption),
                           {QString::fromUtf8(c.first), QString::fromUtf8(c.second)}, 2, 0);
        group->setFont(MinchoFont(13));
        group->SetBounds(10, 10, c.width, 41);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QImage shot = group->grab().toImage();

        const ItemParts a = PartsOf(*group, 0);
        const ItemParts b = PartsOf(*group, 1);
        const int middle = a.indicator.center().y();
        // The frame's lines: the first and last columns darker than the window on that row.
        const QRgb windowColour = shot.pixel(0, middle);
        int leftLine = 0;
        while (leftLine < 4 && shot.pixel(leftLine, middle) == windowColour) ++leftLine;
        int rightLine = c.width - 1;
        while (rightLine > c.width - 5 && shot.pixel(rightLine, middle) == windowColour)
            --rightLine;
        ASSERT_LT(leftLine, 4);
        ASSERT_GT(rightLine, c.width - 5);

        // Every part inside the frame and inside its own item, in order.
        EXPECT_GT(a.indicator.left(), leftLine);
        EXPECT_LT(b.textRight, rightLine);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const ItemParts parts = i == 0 ? a : b;
            const QRect place = group->Items()[static_cast<size_t>(i)]->geometry();
            EXPECT_TRUE(place.contains(parts.indicator));
            EXPECT_LE(place.left(), parts.textLeft);
            EXPECT_GE(place.right(), parts.textRight);
        }
        EXPECT_LT(group->Items()[0]->geometry().right(), group->Items()[1]->geometry().left());

        // The same blank before, between and after the items, and at least a few pixels.
        const int before = a.indicator.left() - leftLine - 1;
        const int between = b.indicator.left() - a.inkRight - 1;
        const int after = rightLine - b.inkRight - 1;
        EXPECT_GE(std::min({before, between, after}), 4);
        EXPECT_LE(std::max({before, between, after}) - std::min({before, between, after}), 1)
            << before << " " << between << " " << after;

        // On the pixels: the texts are drawn where measured, and the gaps are blank.
        const int top = a.indicator.top();
        const int bottom = a.indicator.bottom();
        // (The ink's outermost columns may be only faintly covered.)
        EXPECT_TRUE(HasInk(shot, a.inkLeft, top, bottom) ||
                    HasInk(shot, a.inkLeft + 1, top, bottom));
        EXPECT_TRUE(HasInk(shot, b.inkRight, top, bottom) ||
                    HasInk(shot, b.inkRight - 1, top, bottom));
        for (int x = a.inkRight + 2; x < b.indicator.left(); ++x)
            EXPECT_FALSE(HasInk(shot, x, top, bottom)) << "column " << x;
        for (int x = b.inkRight + 2; x < rightLine; ++x)
            EXPECT_FALSE(HasInk(shot, x, top, bottom)) << "column " << x;
    }
}

}  // namespace
}  // namespace sumivex
