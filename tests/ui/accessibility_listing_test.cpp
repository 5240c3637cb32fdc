// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is shown of the real window: the window on an X server with the
// accessibility bus of a private D-Bus session, read back over that bus by a listing in Python.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/ui/accessibility.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"

namespace sumivex {
namespace {

// One accessible object of the listing.
struct Entry {
    int depth;
    std::string role;
    std::string name;
};

std::vector<Entry> Parse(const QString& listing) {
    std::vector<Entry> entries;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3) {
            ADD_FAILURE() << "unreadable line: " << qPrintable(line);
            continue;
        }
        // A backslash and "n" stand for a line break, two backslashes for one.
        QString name;
        const QString& escaped = fields[2];
        for (qsizetype i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == QLatin1Char('\\') && i + 1 < escaped.size()) {
                ++i;
                name += escaped[i] == QLatin1Char('n') ? QLatin1Char('\n') : escaped[i];
            } else {
                name += escaped[i];
            }
        }
        entries.push_back({fields[0].toInt(), fields[1].toStdString(), name.toStdString()});
    }
    return entries;
}

// The window shown, and its accessible objects as the listing reads them over the bus.
class AccessibilityListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        QProcess lister;
        lister.start(QStringLiteral(SUMIVEX_SYSTEM_PYTHON),
                     {QStringLiteral(SUMIVEX_LIST_ACCESSIBLE),
                      QString::number(QCoreApplication::applicationPid())});
        ASSERT_TRUE(lister.waitForStarted());
        // The window answers the listing's questions from the event loop, so it runs until the
        // listing ends.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&lister, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(60000);
        if (lister.state() != QProcess::NotRunning) loop.exec();
        const bool done = lister.state() == QProcess::NotRunning;
        if (!done) {
            lister.kill();
            lister.waitForFinished();
        }
        ASSERT_TRUE(done) << "the listing did not finish";
        ASSERT_EQ(lister.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(lister.exitCode(), 0) << lister.readAllStandardError().constData();
        entries_ = Parse(QString::fromUtf8(lister.readAllStandardOutput()));
        ASSERT_GE(entries_.size(), 2u);
    }

    // The entries right below the entry at `index`.
    std::vector<Entry> ChildrenOf(size_t index) const {
        std::vector<Entry> children;
        const int depth = entries_[index].depth;
        for (size_t i = index + 1; i < entries_.size() && entries_[i].depth > depth; ++i)
            if (entries_[i].depth == depth + 1) children.push_back(entries_[i]);
        return children;
    }

    std::unique_ptr<TForm1> form_;
    std::vector<Entry> entries_;
};

TEST_F(AccessibilityListingTest, TheApplicationShowsOneFrameNamedSumivex) {
    EXPECT_EQ(entries_[0].depth, 0);
    EXPECT_EQ(entries_[0].role, "application");
    const std::vector<Entry> windows = ChildrenOf(0);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].role, "frame");
    EXPECT_EQ(windows[0].name, "Sumivex");
}

// Every child of the window that is not decoration is listed with its role and Japanese name,
// in the window's order, and nothing else is: no "～", no frame, line or picture.
TEST_F(AccessibilityListingTest, TheControlsAreListedByNameAndTheDecorationIsNot) {
    ASSERT_EQ(entries_[1].role, "frame");
    std::vector<std::pair<std::string, std::string>> expected;
    for (QObject* object : form_->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr || widget->isWindow() || IsDecorative(widget)) continue;
        std::string role = "label";
        if (qobject_cast<EditField*>(widget) != nullptr) role = "text";
        if (qobject_cast<RadioGroup*>(widget) != nullptr) role = "panel";
        if (qobject_cast<PushButton*>(widget) != nullptr) role = "push button";
        if (qobject_cast<ScrollBar*>(widget) != nullptr) role = "scroll bar";
        if (widget == form_->PaintBox1) role = "filler";
        expected.emplace_back(role, widget->accessibleName().toStdString());
    }
    ASSERT_GE(expected.size(), 46u) << "23 fields, 9 groups, 5 buttons, 2 bars, 6 labels and the "
                                       "preview pane at least";
    const std::vector<Entry> listed = ChildrenOf(1);
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(listed[i].role, expected[i].first);
        EXPECT_EQ(listed[i].name, expected[i].second);
    }

    std::set<std::string> decoration;
    for (QObject* object : form_->children())
        if (auto* widget = qobject_cast<QWidget*>(object);
            widget != nullptr && IsDecorative(widget))
            decoration.insert(widget->accessibleName().toStdString());
    EXPECT_GE(decoration.size(), 17u) << "14 frames, the line, the picture and the tilde";
    for (const Entry& entry : entries_) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(decoration.count(entry.name), 0u);
    }
}

// The radio items are listed inside their groups, by their texts.
TEST_F(AccessibilityListingTest, EachGroupListsItsItems) {
    for (const RadioGroup* group : form_->findChildren<RadioGroup*>()) {
        SCOPED_TRACE(qPrintable(group->objectName()));
        size_t at = entries_.size();
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].depth == 2 && entries_[i].name == group->accessibleName().toStdString())
                at = i;
        ASSERT_LT(at, entries_.size());
        const std::vector<Entry> items = ChildrenOf(at);
        ASSERT_EQ(items.size(), group->Items().size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].role, "radio button");
            EXPECT_EQ(items[i].name, group->Items()[i]->text().toStdString());
        }
    }
}

}  // namespace
}  // namespace sumivex
