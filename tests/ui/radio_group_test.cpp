#include "src/ui/radio_group.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <vector>

#include "src/ui/edit_field.h"

namespace sumivex {
namespace {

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
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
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

TEST_F(RadioGroupTest, HoldsItsCaptionItemsAndIndex) {
    EXPECT_EQ(group_->title(), QStringLiteral("Mode"));
    ASSERT_EQ(group_->Items().size(), 3u);
    EXPECT_EQ(Item(group_, 1)->text(), QStringLiteral("b"));
    EXPECT_EQ(group_->ItemIndex(), 2);
    EXPECT_TRUE(Item(group_, 2)->isChecked());
    EXPECT_TRUE(clicks_.empty());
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

}  // namespace
}  // namespace sumivex
