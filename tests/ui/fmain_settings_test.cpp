// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window offers for settings files without moving a control: the menu of its
// background with its shortcuts, the drop of a file, and the tooltips that say what each
// unlabelled control is.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/settings/example_units.h"
#include "src/settings/settings_file.h"
#include "src/text/utf8.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/image.h"
#include "src/ui/label.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/settings_controls.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/file_permissions.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::AnsweringDialogs;
using testing::RecordingMessageBoxes;

// Drives a TForm1 with mouse, key, drag and help events and checks its settings menu, its file
// drops and its tooltips. Tests act on form_, then read what happened from the form itself, from
// boxes_ for message boxes and from dialogs_ for file dialogs. Much of the window's answer comes
// only after events are processed, so the tests wait with QTest::qWaitFor before they look. The
// example tests point the process-wide XDG data variables at temporary folders and must put them
// back. An open menu has to be hidden before the form goes away, which TearDown does ahead of the
// base class.
class SettingsMenuTest : public testing::ShownWindowTest {
  protected:
    // A failed ASSERT leaves a test's body at once, perhaps with the menu still open, so the menu
    // is closed here and not only in the tests. The base class's TearDown comes last because form_
    // is still needed for that.
    void TearDown() override {
        if (form_) form_->PopupMenu1->hide();
        ShownWindowTest::TearDown();
    }

    RecordingMessageBoxes boxes_;
    AnsweringDialogs dialogs_;
};

TEST_F(SettingsMenuTest, TheMenuHoldsOpenSaveAndTheClassSetWithTheirShortcuts) {
    const QList<QAction*> items = form_->PopupMenu1->actions();
    // Open, save, separator, class set. The count is fatal because the items are then read by
    // index. The examples item is not among them, as the menu has not been opened yet.
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], form_->mnuClassSet);
    EXPECT_EQ(items[3]->text(), U("まとめて印刷…"));
    EXPECT_EQ(items[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    EXPECT_EQ(items[0], form_->mnuOpenSettings);
    EXPECT_EQ(items[1], form_->mnuSaveSettings);
    EXPECT_EQ(items[0]->text(), U("設定を開く…"));
    EXPECT_EQ(items[1]->text(), U("設定を保存…"));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(form_->PopupMenu1->isVisible());
    EXPECT_EQ(form_->findChild<QMenuBar*>(), nullptr) << "no menu bar takes room in the window";
}

TEST_F(SettingsMenuTest, TheShortcutsWorkWhereverTheFocusIs) {
    // Different kinds of control, since each handles keys in its own way: text fields, a scroll
    // bar and a radio button inside its group.
    const std::vector<QWidget*> places = {form_->PreM1, form_->PrnNum, form_->edtLeftMargin,
                                          form_->sbLineWidth, form_->QPattern->Items()[0]};
    for (QWidget* place : places) {
        SCOPED_TRACE(place->objectName().toStdString() + " " + place->metaObject()->className());
        // Emptied for each place, so that the count of 2 below covers this place's two shortcuts
        // alone.
        dialogs_.asked.clear();
        place->setFocus(Qt::TabFocusReason);
        QTest::keyClick(place, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(place, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(dialogs_.asked.size(), 2u);
        EXPECT_EQ(dialogs_.asked[0].kind, "open");
        EXPECT_EQ(dialogs_.asked[1].kind, "save");
    }
    EXPECT_EQ(form_->PreM1->Text(), QStringLiteral("0")) << "the keys type nothing";
    EXPECT_TRUE(boxes_.boxes.empty());
}

// A control of the window, reached through its member.
using Control = std::function<QWidget*(TForm1&)>;

TEST_F(SettingsMenuTest, ARightClickOrTheMenuKeyOpensTheMenu) {
    struct Case {
        const char* name;
        std::function<void(TForm1&)> open;
        Control at;  // the menu opens at this control's middle; empty: where the pointer is
    };
    // The click goes to the native window, not to a chosen widget, so Qt itself finds what lies
    // under the point. The points are therefore in window coordinates and depend on the layout:
    // moving controls can put another widget under them.
    const auto rightClick = [](QPoint at) {
        return [at](TForm1& f) {
            QTest::mouseClick(f.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        };
    };
    // Returns an action that focuses the control and then sends it the key. Everything is captured
    // by value, since the action runs later, from the table.
    const auto keys = [](Control control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [control, key, modifiers](TForm1& f) {
            QWidget* widget = control(f);
            widget->setFocus(Qt::TabFocusReason);
            QTest::keyClick(widget, key, modifiers);
        };
    };
    const Control field = [](TForm1& f) { return f.PreH1; };
    const Control bar = [](TForm1& f) { return f.sbLeftMargin; };
    const Control number = [](TForm1& f) { return f.PrnNum; };
    const Case cases[] = {
        {"right click on the background", rightClick(QPoint(400, 10)), {}},
        {"right click on a label", rightClick(QPoint(220, 300)), {}},
        {"right click on the preview pane", rightClick(QPoint(600, 200)), {}},
        {"right click between the fields", rightClick(QPoint(84, 136)), {}},
        {"Shift+F10 in a bound field", keys(field, Qt::Key_F10, Qt::ShiftModifier), field},
        {"the menu key in a bound field", keys(field, Qt::Key_Menu, Qt::NoModifier), field},
        {"the menu key on a bar", keys(bar, Qt::Key_Menu, Qt::NoModifier), bar},
        {"Shift+F10 in the sheet number", keys(number, Qt::Key_F10, Qt::ShiftModifier), number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*form_);
        // Handles the pending events until the menu shows, for up to five seconds. It is fatal
        // because the position checks need an open menu.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_->PopupMenu1->isVisible(); }, 5000));
        // A text field has a context menu of its own in Qt, and the same click or key could open
        // that one. The active popup must be the form's.
        EXPECT_EQ(QApplication::activePopupWidget(), form_->PopupMenu1) << "and no other menu";
        // An empty std::function converts to false, so the mouse rows, which have {} here, skip
        // the position check.
        if (c.at) {
            const QWidget* control = c.at(*form_);
            EXPECT_EQ(form_->PopupMenu1->pos(), control->mapToGlobal(control->rect().center()));
        }
        form_->PopupMenu1->hide();
        // The next row must start with no popup open, because an open one would receive its click
        // or key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }));
    }
    EXPECT_EQ(form_->PreH1->Text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs_.asked.empty()) << "opening the menu chooses nothing";
}

TEST_F(SettingsMenuTest, AnItemOfTheOpenMenuAsksForItsFile) {
    // The order of this list is the order of the dialogs expected below: "open", then "save".
    for (QAction* item : {form_->mnuOpenSettings, form_->mnuSaveSettings}) {
        SCOPED_TRACE(item->text().toStdString());
        form_->ShowSettingsMenu(form_->mapToGlobal(QPoint(400, 10)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_->PopupMenu1->isVisible(); }));
        // actionGeometry gives the item's rectangle in the menu's own coordinates, so the click is
        // sent to the menu and not to the form. This tests the item as a user reaches it, unlike
        // trigger().
        QTest::mouseClick(form_->PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                          form_->PopupMenu1->actionGeometry(item).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->PopupMenu1->isVisible(); }));
    }
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_EQ(dialogs_.asked[0].kind, "open");
    EXPECT_EQ(dialogs_.asked[1].kind, "save");
}

// A drag of `urls` (or of plain text when there are none) onto `target` at `pos`; whether the
// drag was accepted on entering and on the drop.
struct DropResult {
    bool entered;
    // Can be true only when `entered` is, since Drop sends the drop event only after an accepted
    // enter.
    bool dropped;
};
// Plays the two steps of a drag by hand, both at the target's middle. `data` lives on this stack
// and the events only point to it, so a handler must take what it needs before it returns. With
// neither urls nor text the drag carries nothing.
DropResult Drop(QWidget* target, const QList<QUrl>& urls, const QString& text = QString()) {
    QMimeData data;
    if (!urls.isEmpty()) data.setUrls(urls);
    if (!text.isEmpty()) data.setText(text);
    const QPoint pos = target->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts as refused, so a drop that is not sent, or that no handler accepts, is reported as
    // false.
    drop.setAccepted(false);
    if (enter.isAccepted()) QApplication::sendEvent(target, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

TEST_F(SettingsMenuTest, AFileDroppedOnTheWindowOrAFieldOpens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WindowSettings settings;
    // Values that differ from those of a new form, so the comparison below can succeed only if the
    // file was read: 15 problems is item 2 of QPattern, while a new form has item 0 chosen.
    settings.count = 15;
    settings.Place(DigitPlace::M).upper = {4, 6};
    const QString path = dir.filePath(QStringLiteral("unit.sumivex"));
    WriteSettingsFile(path, settings);

    struct Case {
        const char* name;
        Control target;
    };
    const Case cases[] = {
        {"the window", [](TForm1& f) -> QWidget* { return &f; }},
        {"a bound field", [](TForm1& f) -> QWidget* { return f.PreM1; }},
        {"the sheet number", [](TForm1& f) -> QWidget* { return f.PrnNum; }},
        {"the preview pane", [](TForm1& f) -> QWidget* { return f.PaintBox1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each target. With the old one, the settings from the previous drop would
        // satisfy the checks even if this drop did nothing.
        form_ = std::make_unique<TForm1>();
        QWidget* target = c.target(*form_);
        // Qt hands a drag to the control under it that takes drops, else to its parent.
        if (!target->acceptDrops()) target = form_.get();
        const DropResult result = Drop(target, {QUrl::fromLocalFile(path)});
        EXPECT_TRUE(result.entered);
        EXPECT_TRUE(result.dropped);
        // The drop only accepts the file; it is opened afterwards, from the event loop, so the
        // result has to be waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form_->QPattern->ItemIndex() == 2; }, 5000))
            << "15 problems chosen";
        // Compares all the settings, not only the count. A field that had taken the dropped path
        // as text would differ here.
        EXPECT_EQ(ReadWindowSettings(*form_), settings) << "the file's text is not typed";
        EXPECT_TRUE(boxes_.boxes.empty());
    }

    // What carries no single local file is not taken.
    form_ = std::make_unique<TForm1>();
    // Three drags to refuse: plain text, two files at once (the same path twice still counts as
    // two), and a URL that is not a local file.
    EXPECT_FALSE(Drop(form_.get(), {}, QStringLiteral("7")).entered);
    EXPECT_FALSE(Drop(form_.get(), {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}).entered);
    EXPECT_FALSE(
        Drop(form_.get(), {QUrl(QStringLiteral("https://example.org/a.sumivex"))}).entered);
    // Opening is put off until after a drop, so pending events are run first. Without this the
    // index would still be 0 even if a file were about to open.
    QApplication::processEvents();
    EXPECT_EQ(form_->QPattern->ItemIndex(), 0);

    // A file with a fault is told, once the drop is over.
    const QString bad = dir.filePath(QStringLiteral("bad.sumivex"));
    WriteSettingsFile(bad, settings);
    // Cut to its first 10 bytes, the file is no longer complete JSON.
    QFile::resize(bad, 10);
    EXPECT_TRUE(Drop(form_.get(), {QUrl::fromLocalFile(bad)}).dropped);
    // Checked before any event is processed: the drop is accepted, though the file is bad, and the
    // box comes later. A box shown during the drop would hold up the program the file was dragged
    // from.
    EXPECT_TRUE(boxes_.boxes.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes_.boxes.empty(); }, 5000));
    EXPECT_NE(boxes_.boxes[0].text.find("JSON の書式が正しくありません"), std::string::npos);
    // The file that failed has changed nothing: the form still has its first choice.
    EXPECT_EQ(form_->QPattern->ItemIndex(), 0);
}

TEST_F(SettingsMenuTest, TooltipsSayWhatEachDigitFieldAndCarryGroupIs) {
    struct Column {
        DigitPlace place;
        const char* name;
    };
    const Column columns[] = {{DigitPlace::M, "万の位"},
                              {DigitPlace::S, "千の位"},
                              {DigitPlace::H, "百の位"},
                              {DigitPlace::J, "十の位"},
                              {DigitPlace::I, "一の位"}};
    // In the order of the array BoundFields returns: upper least, upper greatest, lower least,
    // lower greatest. The loop pairs them by index, so both orders must change together.
    const char* fields[] = {"上の数・最小", "上の数・最大", "下の数・最小", "下の数・最大"};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        const std::array<EditField*, 4> bound = form_->BoundFields(c.place);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(bound[i]->toolTip(), U(c.name) + U("・") + U(fields[i]));
        EXPECT_EQ(form_->CarryGroup(c.place)->toolTip(), U(c.name) + U("のくり上がり/くり下がり"));
    }
    // The loop reaches the controls through BoundFields and CarryGroup only. These two lines tie
    // members of the form to their place, so a mix-up inside those functions shows: 百の位 + ・ +
    // 上の数・最小 must be on PreH1.
    EXPECT_EQ(form_->PreH1->toolTip(), U("百の位・上の数・最小"));
    EXPECT_EQ(form_->KuriJ->toolTip(), U("十の位のくり上がり/くり下がり"));
}

TEST_F(SettingsMenuTest, TheAbbreviatedControlsHaveTooltipsThatStartWithTheirCaption) {
    struct Case {
        QWidget* control;
        const char* caption;
    };
    const Case cases[] = {
        {form_->MarkCheck, "記号"},         {form_->QPattern, "問題数"},
        {form_->QStyle, "問題形式"},        {form_->rgWaku, "枠"},
        {form_->Label13, "プリント番号"},   {form_->PrnNum, "プリント番号"},
        {form_->Label15, "左余白"},         {form_->sbLeftMargin, "左余白"},
        {form_->edtLeftMargin, "左余白"},   {form_->Label16, "枠線の太さ"},
        {form_->sbLineWidth, "枠線の太さ"}, {form_->edLineW, "枠線の太さ"},
        {form_->PreViewBtn, "ﾌﾟﾚﾋﾞｭｰ"},     {form_->btnSetPrn, "印刷の設定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_TRUE(c.control->toolTip().startsWith(U(c.caption) + U(": ")))
            << c.control->toolTip().toStdString();
        // The caption and ": " take the caption's size + 2, so more than + 4 asks for at least
        // three characters of explanation. For 枠, of size 1, the tooltip must have 6 or more.
        EXPECT_GT(c.control->toolTip().size(), U(c.caption).size() + 4);
    }
    EXPECT_TRUE(form_->QPattern->toolTip().contains(U("６段３列 は 18 問")));
}

// The group's tooltip is what the pointer over one of its items shows.
TEST_F(SettingsMenuTest, AnItemShowsTheTooltipOfItsGroup) {
    QRadioButton* item = form_->KuriH->Items()[1];
    const QPoint at = item->rect().center();
    // Sent to the radio button, not to the group, with the position given both in the button's and
    // in screen coordinates, as Qt does when the pointer rests.
    QHelpEvent help(QEvent::ToolTip, at, item->mapToGlobal(at));
    QApplication::sendEvent(item, &help);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), U("百の位のくり上がり/くり下がり"));
    // The tooltip belongs to the whole application, so it would otherwise stay for the tests that
    // follow.
    QToolTip::hideText();
}

// The installed example units, copied into data folders of the test's own (read-only, as the
// system's are), with the variables that lead there put back at the end.
class ExamplesInstalled {
  public:
    // The folders must exist before the copying, and the copying must end before the write
    // permission is taken away. The old values of the variables are already saved by then, because
    // the member initializers run before this body.
    ExamplesInstalled() {
        folder_ = QDir(share_.path()).filePath(QStringLiteral("sumivex/examples"));
        QDir().mkpath(folder_);
        for (const QFileInfo& file :
             QDir(QStringLiteral(SUMIVEX_EXAMPLES_DIR)).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), QDir(folder_).filePath(file.fileName()));
        // Read and execute let the folder be listed and its files opened, but no file can be
        // created in it.
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share_.path()));
        // An empty folder, so that units in the data folder of whoever runs the tests are not
        // found as well.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
    }
    // The write permission comes back first: the temporary folders are removed when the members
    // are destroyed, after this body, and files cannot be deleted from a read-only folder.
    ~ExamplesInstalled() {
        QFile::setPermissions(
            folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Restore("XDG_DATA_DIRS", dirs_);
        Restore("XDG_DATA_HOME", dataHome_);
    }
    const QString& Folder() const { return folder_; }

  private:
    static void Restore(const char* name, const QByteArray& value) {
        // qgetenv returns a null array for a variable that was not set, which differs from one set
        // to an empty value. The first is unset again, the second is set back to empty.
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    const QByteArray dirs_ = qgetenv("XDG_DATA_DIRS");
    const QByteArray dataHome_ = qgetenv("XDG_DATA_HOME");
    QTemporaryDir share_;
    QTemporaryDir home_;
    QString folder_;
};

// The items of `menu` by their texts, its separators as "-".
QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* item : menu.actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

// Opens the window's settings menu with a right click on its background.
void OpenMenuByRightClick(TForm1& form) {
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(400, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.PopupMenu1->isVisible(); }, 5000));
}

// 例を開く lists the installed units by school year after 設定を保存…; a unit chosen opens as
// a settings file, and the caption names it. The save dialog then starts in the documents
// folder with its name, since the examples' folder is not the user's to write.
TEST_F(SettingsMenuTest, TheMenuOffersTheExampleUnitsByYear) {
    // Made when the form already exists, so the form must look for the units after its
    // construction. The object has to live to the end of the test, as its folder and variables are
    // in use until then.
    const ExamplesInstalled installed;
    const std::vector<ExampleUnit> units = ReadExampleUnits(installed.Folder());
    ASSERT_GE(units.size(), 12u);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Sumivex"));
    OpenMenuByRightClick(*form_);
    // Checked only once the menu has been opened; the lines below follow the pointer.
    ASSERT_NE(form_->mnuExamples, nullptr);
    EXPECT_EQ(ItemTexts(*form_->PopupMenu1),
              (QStringList{U("設定を開く…"), U("設定を保存…"), U("例を開く"), QStringLiteral("-"),
                           U("まとめて印刷…")}));
    EXPECT_EQ(ItemTexts(*form_->mnuExamples),
              (QStringList{U("1年"), U("2年"), U("3年"), U("4年")}));
    form_->PopupMenu1->hide();

    // The second unit of 2年, through its item.
    const QMenu* second = form_->mnuExamples->actions()[1]->menu();
    ASSERT_NE(second, nullptr);
    // The menu item gives only its text, so its file is found by title. This relies on titles
    // being different: with two alike, the first in the list would be taken for both.
    const auto unit = std::find_if(units.begin(), units.end(), [&](const ExampleUnit& u) {
        return u.title == second->actions()[1]->text();
    });
    ASSERT_NE(unit, units.end());
    // trigger() works though the menu is hidden, so the items can be chosen without opening it
    // again.
    second->actions()[1]->trigger();
    EXPECT_TRUE(boxes_.boxes.empty());
    // The same file read directly is the measure, so the test holds no numbers of the unit and
    // goes on working when the unit is edited.
    const WindowSettings expected = ReadSettingsFile(unit->path);
    EXPECT_EQ(ReadWindowSettings(*form_).Place(DigitPlace::J).upper,
              expected.Place(DigitPlace::J).upper);
    EXPECT_EQ(ReadWindowSettings(*form_).Place(DigitPlace::I).carry,
              expected.Place(DigitPlace::I).carry);
    const QString name = QFileInfo(unit->path).fileName();
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Sumivex - ") + name);

    // Every unit of every year opens through its item, without a box.
    for (QAction* year : form_->mnuExamples->actions()) {
        for (QAction* item : year->menu()->actions()) {
            SCOPED_TRACE(item->text().toStdString());
            const auto opened = std::find_if(units.begin(), units.end(), [&](const ExampleUnit& u) {
                return u.title == item->text();
            });
            ASSERT_NE(opened, units.end());
            item->trigger();
            EXPECT_TRUE(boxes_.boxes.empty());
            EXPECT_EQ(ReadWindowSettings(*form_).operation,
                      ReadSettingsFile(opened->path).operation);
            EXPECT_EQ(form_->windowTitle(),
                      QStringLiteral("Sumivex - ") + QFileInfo(opened->path).fileName());
        }
    }
    // The loop has left the last unit open. The second of 2年 is opened again because `name`,
    // compared with the save dialog below, is that unit's.
    second->actions()[1]->trigger();

    dialogs_.answer.clear();
    {
        // The user is no root, who may write anywhere.
        testing::FilePermissionsCount permissions;
        form_->mnuSaveSettings->trigger();
    }
    // Exactly one question in the whole test: opening units through their items has asked for no
    // file.
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    // Despite its name, `folder` holds a full path here, made of the starting folder and the
    // suggested file name. The two parts are checked one by one.
    EXPECT_EQ(QFileInfo(dialogs_.asked[0].folder).fileName(), name);
    EXPECT_NE(QFileInfo(dialogs_.asked[0].folder).absolutePath(), installed.Folder());
}

// Where no units are installed, the menu is as it always was.
TEST_F(SettingsMenuTest, WithoutInstalledUnitsThereIsNoExamplesItem) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Kept by hand for the end of the test. The checks in between are EXPECTs, which go on after a
    // failure, so the lines that restore the variables are still reached.
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS"), home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
    // Both variables are redirected, since units found through either one would add the item.
    qputenv("XDG_DATA_HOME", QFile::encodeName(empty.path()));
    OpenMenuByRightClick(*form_);
    EXPECT_EQ(form_->mnuExamples, nullptr);
    // The same four entries as before the first opening: opening the menu adds neither an item nor
    // an empty submenu.
    EXPECT_EQ(form_->PopupMenu1->actions().size(), 4);
    form_->PopupMenu1->hide();
    dirs.isNull() ? qunsetenv("XDG_DATA_DIRS") : qputenv("XDG_DATA_DIRS", dirs);
    home.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", home);
}

// Nothing on screen shows the menu: the window's background and its picture name it.
TEST_F(SettingsMenuTest, TheBackgroundAndThePictureNameTheMenu) {
    // One text for both places, so the window and the picture must be reworded together, and again
    // when the menu gains or loses an item.
    const QString said = U("右クリックで 設定を開く・保存・まとめて印刷・例を開く");
    EXPECT_EQ(form_->toolTip(), said);
    EXPECT_EQ(form_->Image1->toolTip(), said);
}

}  // namespace
}  // namespace sumivex
