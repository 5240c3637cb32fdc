// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files through the real window: choices made by typing and clicking come back whole
// from a file, opening runs the handlers as the user's choices do, and a file with a fault
// changes nothing.
#include "src/ui/settings_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRadioButton>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/generation/random.h"
#include "src/settings/settings_file.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/handler_dispatch.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/dispatch_counter.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_permissions.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pane_redraws.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::AnsweringDialogs;
using testing::PaneRedraws;
using testing::RecordingMessageBoxes;

// Every control's value and the run state, a line each, so that a difference names the control.
std::vector<std::string> Snapshot(const TForm1& form) {
    // Callers compare whole vectors, so the order of the lines counts: controls come first, in the
    // order of children(), and the state's values follow. Two windows that create their controls
    // in the same order can be compared line by line.
    std::vector<std::string> lines;
    const auto add = [&](const QString& name, const QString& value) {
        lines.push_back((name + QLatin1Char('=') + value).toStdString());
    };
    // The loop sees direct children of the form only, and a child that is none of the three types
    // adds no line. A control moved into a nested container would drop out of the comparison
    // without a failure.
    for (const QObject* child : form.children()) {
        if (const auto* field = qobject_cast<const EditField*>(child))
            add(field->objectName(), field->Text());
        else if (const auto* group = qobject_cast<const RadioGroup*>(child))
            add(group->objectName(), QString::number(group->ItemIndex()));
        else if (const auto* bar = qobject_cast<const ScrollBar*>(child))
            add(bar->objectName(), QString::number(bar->Position()));
    }
    // These values are taken from the state as well as from the controls because the two can
    // differ: a margin field can hold "0" while the margin in effect is still 15.
    const SheetState& state = form.State();
    add("ProblemCount", QString::number(state.ProblemCount));
    add("PrintNo", QString::number(state.PrintNo));
    add("LeftMargin", QString::number(state.LeftMargin));
    add("SheetReady", QString::number(state.SheetReady));
    add("ShowAnswers", QString::number(state.ShowAnswers));
    // Both print buttons are folded into one line, which reads 1 when the two are enabled and 0 as
    // soon as either is not.
    add("printing", QString::number(form.PrintOutBtn->isEnabled() && form.BitBtn2->isEnabled()));
    return lines;
}

// Types `text` over the whole text of `field`, as a user who selects it first.
void Type(EditField* field, const QString& text) {
    // Selecting comes after focusing, so that the first key replaces the old text whatever
    // focusing did to the selection.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    // An empty string would send no key at all and leave the old text standing, so clearing the
    // field takes a Delete on the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
    // A failed ASSERT here returns from this helper alone; the test is marked as failed but its
    // next statement still runs. The same holds for the other helpers that assert.
    ASSERT_EQ(field->Text(), text);
}

// Clicks the button at `item`, counted from 0, and checks that the group took it. A click that
// missed would otherwise show up much later, as a wrong value in a file.
void Click(RadioGroup* group, int item) {
    QTest::mouseClick(group->Items().at(static_cast<size_t>(item)), Qt::LeftButton);
    ASSERT_EQ(group->ItemIndex(), item);
}

// A window under test with its boxes recorded and its file dialogs answered, and a folder for
// its files.
class SettingsControlsTest : public ::testing::Test {
  public:  // the cases of the tables reach the fixture through a reference
    // Both temporary folders are checked and the environment is changed before the form is built,
    // so that its constructor already runs under the test's home.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(home_.isValid());
        // A home of the test's own, whose documents folder the save dialog may start in.
        qputenv("HOME", QFile::encodeName(home_.path()));
        // With this variable unset, the XDG lookup falls back to .config under HOME, so the real
        // user's folder settings cannot decide where the documents folder lies.
        qunsetenv("XDG_CONFIG_HOME");
        form_ = std::make_unique<TForm1>();
    }
    void TearDown() override {
        // The window goes first, while HOME still points to the test's folder; the old environment
        // comes back afterwards.
        form_.reset();
        qputenv("HOME", home_before_);
        // qgetenv gives a null array for a variable that was not set, which differs from one set
        // to nothing. A null value is therefore restored by unsetting the variable again.
        config_before_.isNull() ? qunsetenv("XDG_CONFIG_HOME")
                                : qputenv("XDG_CONFIG_HOME", config_before_);
    }

    // The qualifier is needed, as the plain name would find this member and call it again. Inside
    // sumivex, `testing` means the project's own support namespace; that of GoogleTest is written
    // with a leading `::`.
    void ShowActive() { ASSERT_TRUE(testing::ShowActive(*form_)); }

    // Builds a name inside dir_ without creating anything, so it serves for files still to be
    // written and for ones that must not exist.
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Opens `path` through the menu item, its dialog answered with `path`.
    void OpenThroughTheMenu(const QString& path) {
        // The answer must be in place before the trigger, because trigger() runs the menu handler,
        // and with it the dialog, before it returns.
        dialogs_.answer = path;
        form_->mnuOpenSettings->trigger();
    }

    // A preview of 18 problems shown, so that printing is on.
    void ShowAPreview() {
        // The choices go in through ApplyWindowSettings instead of the keyboard, so this also
        // works as a quick start for tests that are not about typing. The values replace the
        // window's whole settings, not just the ones named here.
        WindowSettings settings;
        settings.Place(DigitPlace::J).upper = {1, 9};
        settings.Place(DigitPlace::I).upper = {0, 9};
        settings.Place(DigitPlace::I).lower = {0, 9};
        settings.count = 18;
        ApplyWindowSettings(*form_, settings);
        // A fixed seed right before the click gives the same problems in each run, which keeps
        // comparisons of pictures and problem texts repeatable.
        RandSeed(7);
        QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
        ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
        ASSERT_TRUE(boxes_.boxes.empty());
        // Lets events still pending from the preview run now, so that a test that counts redraws
        // afterwards does not count the preview's own.
        QApplication::processEvents();
    }

    // The recorders are declared before form_, so they exist before a window is made and outlive
    // it: members are destroyed in reverse order.
    RecordingMessageBoxes boxes_;
    AnsweringDialogs dialogs_;
    QTemporaryDir dir_;
    QTemporaryDir home_;
    // These two are filled while the fixture is constructed, which is before SetUp changes the
    // variables. Reading them in SetUp after the change would save the test's own values.
    const QByteArray home_before_ = qgetenv("HOME");
    const QByteArray config_before_ = qgetenv("XDG_CONFIG_HOME");
    std::unique_ptr<TForm1> form_;
};

// A round trip: choose by hand, save by the shortcut, open the file in a new window, and compare
// snapshots. Comparing against a second window rules out values that were merely left standing in
// the first.
TEST_F(SettingsControlsTest, ChoicesTypedAndClickedComeBackWholeFromTheFile) {
    ShowActive();
    // The fields get 3, 4, and so on to 9, then 0, 1, 2 by the remainder of ten. Neighbouring
    // fields thus hold different digits, and two bounds swapped in the file would show.
    int digit = 3;
    for (DigitPlace place : kDrawOrder)
        for (EditField* field : form_->BoundFields(place))
            Type(field, QString::number(digit++ % 10));
    // One entry for each place in the list below, in the same order; the two must keep the same
    // length. Alternating values make a shift by one place visible.
    const int carries[] = {0, 1, 0, 1, 0};  // M to I
    int at = 0;
    for (DigitPlace place :
         {DigitPlace::M, DigitPlace::S, DigitPlace::H, DigitPlace::J, DigitPlace::I})
        Click(form_->CarryGroup(place), carries[at++]);
    Click(form_->MarkCheck, 1);
    Click(form_->QPattern, 3);
    Click(form_->QStyle, 1);
    Click(form_->rgWaku, 1);
    Type(form_->PrnNum, QStringLiteral("42"));
    Type(form_->edtLeftMargin, QStringLiteral("33"));
    // The bar starts at 1, and two steps to the right take it to 3. The check on edLineW further
    // down confirms that the bar's handler has passed the value on to the field.
    form_->sbLineWidth->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->sbLineWidth, Qt::Key_Right);
    QTest::keyClick(form_->sbLineWidth, Qt::Key_Right);
    const std::vector<std::string> chosen = Snapshot(*form_);
    ASSERT_EQ(form_->QPattern->ItemIndex(), 3);
    ASSERT_EQ(form_->edLineW->Text(), QStringLiteral("3"));

    const QString path = Path("unit.sumivex");
    dialogs_.answer = path;
    // The shortcut is sent to the bar that has the focus, so the test also shows that Ctrl+S
    // reaches the save action from within a control. Qt matches shortcuts in an active window,
    // hence ShowActive at the start.
    QTest::keyClick(form_->sbLineWidth, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0].kind, "save");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Snapshot(*form_), chosen) << "saving changes nothing";

    form_ = std::make_unique<TForm1>();
    ShowActive();
    // Without this check the comparison after opening could pass on a window that already held the
    // same values.
    ASSERT_NE(Snapshot(*form_), chosen);
    // Counting starts after the window is shown, so that handlers run by its construction or
    // showing stay out of the expected list.
    testing::DispatchCounter trace;
    OpenThroughTheMenu(path);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(Snapshot(*form_), chosen);
    // The form and the grid run their handlers as clicked; the line width by its bar, the margin
    // by its field; the count waits for the next preview.
    EXPECT_EQ(trace.Senders(),
              (std::vector<std::string>{"mnuOpenSettings", "QStyle", "rgWaku", "sbLineWidth",
                                        "edLineW", "edtLeftMargin", "sbLeftMargin"}));
    // The next dialog of the run starts where the file was.
    dialogs_.answer.clear();
    form_->mnuOpenSettings->trigger();
    EXPECT_EQ(dialogs_.asked.back().folder.toStdString(), dir_.path().toStdString());
}

TEST_F(SettingsControlsTest, WhatIsSavedIsWhatTheGenerationAndTheDrawingRead) {
    form_->PreH1->SetText(QStringLiteral("7"));
    form_->PreH2->SetText(QStringLiteral("2"));
    // KuriH is set to item 0, which is read as Required, while KuriJ is left alone and must read
    // as Mixed. The pair shows that each place is read from its own group.
    form_->KuriH->SetItemIndex(0);
    form_->QStyle->SetItemIndex(1);
    form_->PrnNum->SetText(QStringLiteral(" $1F"));  // the integer 31, as a preview reads it
    // The margin in effect: the field may hold a text the margin handler took as 15.
    form_->edtLeftMargin->SetText(QStringLiteral("0"));
    // Reading takes the bounds as they stand, so 7 and 2 are neither sorted nor refused. The
    // margin comes back as 15 and not as the 0 in the field.
    const WindowSettings settings = ReadWindowSettings(*form_);
    EXPECT_EQ(settings.Place(DigitPlace::H).upper, (BoundPair{7, 2})) << "in the fields' order";
    EXPECT_EQ(settings.Place(DigitPlace::H).carry, CarryMode::Required);
    EXPECT_EQ(settings.Place(DigitPlace::J).carry, CarryMode::Mixed);
    EXPECT_EQ(settings.style, ProblemStyle::Expression);
    EXPECT_EQ(settings.sheetNumber, 31);
    EXPECT_EQ(settings.leftMargin, 15);
    EXPECT_EQ(settings.count, 9);
    EXPECT_EQ(ReadWindowSettings(TForm1()), WindowSettings{}) << "the defaults are the model's";
}

// Counts how often the pane is redrawn when a file differs from the window in chosen points. A
// redraw too many fails as much as one too few.
TEST_F(SettingsControlsTest, OpeningRedrawsAShownSheetOnlyThroughItsDrawingChoices) {
    struct Case {
        const char* name;
        std::function<void(WindowSettings&)> change;
        size_t redraws;
    };
    // Each drawing choice that changes costs one redraw: form, margin and line width together give
    // 3, the grid alone gives 1. The sign and the count give none, so the sign with the margin
    // gives 1.
    const Case cases[] = {
        {"the sign and the margin",
         [](WindowSettings& s) {
             s.operation = Operation::Subtract;
             s.leftMargin = 40;
         },
         1},
        {"the form, the margin and the line width",
         [](WindowSettings& s) {
             s.style = ProblemStyle::Expression;
             s.leftMargin = 5;
             s.lineWidth = 3;
         },
         3},
        {"the grid alone", [](WindowSettings& s) { s.grid = false; }, 1},
        {"the sign alone", [](WindowSettings& s) { s.operation = Operation::Subtract; }, 0},
        {"the count alone: it waits for the next preview", [](WindowSettings& s) { s.count = 9; },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, since opening the file changes the settings that the next
        // case would start from.
        form_ = std::make_unique<TForm1>();
        ShowActive();
        ShowAPreview();
        // Read after the preview, so that the file differs from the window in just what the case
        // changes, and the redraws can be put down to that.
        WindowSettings settings = ReadWindowSettings(*form_);
        c.change(settings);
        const QString path = Path("changed.sumivex");
        WriteSettingsFile(path, settings);
        // Entry 18 is the last problem of the sheet. If opening generated new problems, this text
        // would be likely to change, even though the settings still matched.
        const std::string lastProblem = form_->State().Table[18].FirstText;
        const QImage before = form_->PaintBox1->Picture();

        // Attached after the preview and right before opening, so that it records the redraws of
        // the opening alone.
        PaneRedraws redraws(*form_->PaintBox1);
        OpenThroughTheMenu(path);
        EXPECT_TRUE(boxes_.boxes.empty());
        EXPECT_EQ(ReadWindowSettings(*form_), settings);
        ASSERT_EQ(redraws.pictures.size(), c.redraws);
        EXPECT_EQ(form_->State().Table[18].FirstText, lastProblem) << "the sheet stays the same";
        EXPECT_TRUE(form_->PrintOutBtn->isEnabled());
        if (c.redraws > 0) {
            // The last redraw shows every choice of the file: it is the sheet drawn now.
            const QImage shown = redraws.pictures.back();
            // Draws the sheet again from the present state as the reference. QImage equality also
            // compares the pixel format, so the pane's pictures are converted to RGB32 before they
            // are compared.
            form_->DrawPreview();
            EXPECT_EQ(shown, form_->PaintBox1->Picture().convertToFormat(QImage::Format_RGB32));
            EXPECT_NE(shown, before.convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST_F(SettingsControlsTest, AFileWithAFaultChangesNoControl) {
    // The valid text of the default settings, from which most cases are made by one change, so
    // that the fault named in the message is the one put in.
    const QByteArray good = SettingsText(WindowSettings{});
    const auto replaced = [&](const char* from, const char* to) {
        // QByteArray::replace changes all occurrences, so one call can spoil several places; the
        // case then names the key that is reported. If the pattern is not found, the text stays
        // valid and the case would test nothing, which the check below catches.
        QByteArray text = good;
        text.replace(from, to);
        EXPECT_NE(text, good) << from;
        return text;
    };
    struct Case {
        const char* name;
        std::function<QString(SettingsControlsTest&)> make;  // makes the file, returns its path
        const char* key;                                     // empty for the file as a whole
        const char* detail;
    };
    // Makes a maker: the returned function writes the file when the loop runs the case, not while
    // the table is built. Name and text are captured by value because the parameters are gone by
    // then.
    const auto file = [](const char* name, QByteArray text) {
        return [name, text](SettingsControlsTest& t) {
            testing::WriteFile(t.Path(name), text);
            return t.Path(name);
        };
    };
    // The numeric cases lie just outside their ranges: 10 for a digit of 0 to 9, 71 for a margin
    // of 1 to 70, 5 for a line width of 1 to 4.
    const Case cases[] = {
        {"broken JSON", file("broken.sumivex", good.left(40)), "", "JSON の書式が正しくありません"},
        {"INI text", file("ini.sumivex", "[sumivex]\nversion=1\ncount=18\n"), "",
         "JSON の書式が正しくありません"},
        {"wrong version", file("v2.sumivex", replaced("\"version\": 1", "\"version\": 2")),
         "version", "1 が必要です"},
        {"a key missing", file("missing.sumivex", replaced("\"count\": 9,", "")), "count",
         "キー「count」がありません"},
        {"an unknown key",
         file("unknown.sumivex", replaced("\"count\"", "\"colour\": 1, \"count\"")), "colour",
         "キー「colour」は使えません"},
        {"a digit of 10", file("digit.sumivex", replaced("\"min\": 0", "\"min\": 10")),
         "places.ten_thousands.upper.min", "0 から 9 までの整数"},
        {"a margin of 71",
         file("margin.sumivex", replaced("\"left_margin\": 15", "\"left_margin\": 71")),
         "left_margin", "1 から 70 までの整数"},
        {"a line width of 5",
         file("width.sumivex", replaced("\"line_width\": 1", "\"line_width\": 5")), "line_width",
         "1 から 4 までの整数"},
        {"a count of 10", file("count.sumivex", replaced("\"count\": 9", "\"count\": 10")), "count",
         "9、12、15、18 のどれか"},
        {"an unknown mode", file("mode.sumivex", replaced("\"mixed\"", "\"often\"")),
         "places.ten_thousands.carry", "\"required\" (あり)"},
        {"a wrong type", file("type.sumivex", replaced("\"grid\": true", "\"grid\": \"yes\"")),
         "grid", "true (あり) か false (なし)"},
        {"a huge file",
         [](SettingsControlsTest& t) {
             QByteArray text = SettingsText(WindowSettings{});
             // Blanks after the closing brace are valid JSON, so nothing but the size can be
             // refused. As many blanks as the limit, plus the text itself, are over it whatever
             // the text's length.
             text.append(kMaxSettingsFileSize, ' ');
             testing::WriteFile(t.Path("huge.sumivex"), text);
             return t.Path("huge.sumivex");
         },
         "", "65536 バイトを超えるファイルは読み込みません"},
        {"a directory",
         [](SettingsControlsTest& t) {
             EXPECT_TRUE(QDir(t.dir_.path()).mkdir("folder.sumivex"));
             return t.Path("folder.sumivex");
         },
         "", "フォルダです"},
        {"no permission",
         [&](SettingsControlsTest& t) {
             testing::WriteFile(t.Path("locked.sumivex"), good);
             // Write permission without read permission: the file exists and is found, but opening
             // it for reading fails.
             EXPECT_TRUE(QFile::setPermissions(t.Path("locked.sumivex"), QFileDevice::WriteOwner));
             return t.Path("locked.sumivex");
         },
         "", "ファイルを開けません"},
        {"no file", [](SettingsControlsTest& t) { return t.Path("none.sumivex"); }, "",
         "ファイルがありません"},
    };
    ShowActive();
    // A window that is not at its defaults, with a sheet shown.
    ShowAPreview();
    // These edits come after the preview and match neither the defaults nor the sheet shown, so a
    // failed opening that reset or partly filled the window would change the snapshot.
    Type(form_->PrnNum, QStringLiteral("8"));
    Click(form_->KuriJ, 0);
    const std::vector<std::string> before = Snapshot(*form_);
    // The same window serves all the cases, and each is held against the one snapshot taken before
    // the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.boxes.clear();
        const QString path = c.make(*this);
        testing::DispatchCounter trace;
        {
            testing::FilePermissionsCount permissions;
            OpenThroughTheMenu(path);
        }
        EXPECT_EQ(Snapshot(*form_), before);
        EXPECT_EQ(trace.Senders(), std::vector<std::string>{"mnuOpenSettings"}) << "no control's";
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        const RecordingMessageBoxes::Box& box = boxes_.boxes[0];
        EXPECT_EQ(box.kind, "error");
        // rfind with position 0 can match at the very start only, so a result of 0 means that the
        // text begins with this line. The tests below use the same check for their boxes.
        EXPECT_EQ(
            box.text.rfind(U("設定ファイル「%1」を読み込めません\n").arg(path).toStdString(), 0),
            0u)
            << box.text;
        if (*c.key != '\0') {
            EXPECT_NE(box.text.find(std::string("キー「") + c.key + "」"), std::string::npos)
                << box.text;
        }
        EXPECT_NE(box.text.find(c.detail), std::string::npos) << box.text;
    }
}

// Saving reads the fields before it shows a dialog, so a text that is no integer ends the save
// with a box and no file name is asked for.
TEST_F(SettingsControlsTest, AFieldThatHoldsNoIntegerIsNotSaved) {
    struct Case {
        const char* name;
        std::function<void(TForm1&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a space in a bound field", [](TForm1& f) { Type(f.BackH2, QStringLiteral(" ")); },
         "' ' は整数ではありません."},
        {"a letter in the sheet number", [](TForm1& f) { Type(f.PrnNum, QStringLiteral("abc")); },
         "'abc' は整数ではありません."},
        {"an empty sheet number", [](TForm1& f) { Type(f.PrnNum, QString()); },
         "'' は整数ではありません."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_ = std::make_unique<TForm1>();
        ShowActive();
        c.spoil(*form_);
        boxes_.boxes.clear();
        dialogs_.asked.clear();
        // The dialog would be answered with a usable path, so if it did come up, a file could be
        // written and the last check would notice.
        dialogs_.answer = Path("unit.sumivex");
        form_->mnuSaveSettings->trigger();
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        EXPECT_EQ(boxes_.boxes[0].text, c.message);
        EXPECT_TRUE(dialogs_.asked.empty()) << "no file is asked for";
        EXPECT_FALSE(QFileInfo::exists(Path("unit.sumivex")));
    }
}

// A save that fails says why and offers the dialog again, in the documents folder with the
// name given; there the unit is saved, and the old file stays as it was.
TEST_F(SettingsControlsTest, AFailedSaveIsToldAndLeavesTheOldFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("shared"));
    const QString path = Path("shared/unit.sumivex");
    const QByteArray old = SettingsText(WindowSettings{});
    testing::WriteFile(path, old);
    // The folder can be listed and entered but not written to, so no file can be created or
    // replaced in it, while the old one can still be read.
    ASSERT_TRUE(
        QFile::setPermissions(Path("shared"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    form_->PreI2->SetText(QStringLiteral("9"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString elsewhere = QDir(documents).filePath(QStringLiteral("unit.sumivex"));
    // The answers are used in order: the first dialog gets the folder that refuses, the one
    // offered after the error gets the documents folder.
    dialogs_.answers = {path, elsewhere};
    {
        testing::FilePermissionsCount permissions;
        form_->mnuSaveSettings->trigger();
    }
    // Write permission has to come back before the fixture ends, since removing the entries of a
    // folder needs it and dir_ is deleted with its contents.
    QFile::setPermissions(Path("shared"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text.rfind(
                  U("設定ファイル「%1」に保存できません\n").arg(path).toStdString(), 0),
              0u)
        << boxes_.boxes[0].text;
    EXPECT_NE(boxes_.boxes[0].text.find("別の場所を選んで"), std::string::npos);
    EXPECT_EQ(testing::FileContents(path), old);
    EXPECT_EQ(QDir(Path("shared")).entryList(QDir::Files), QStringList{"unit.sumivex"});
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    // The recorded folder is a full path here: the documents folder together with the file name
    // from the first attempt.
    EXPECT_EQ(dialogs_.asked[1].folder, elsewhere) << "asked again in the documents folder";
    EXPECT_EQ(ReadSettingsFile(elsewhere).Place(DigitPlace::I).upper.max, 9);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Sumivex - unit.sumivex"));
}

TEST_F(SettingsControlsTest, AFailedSaveIsToldWithItsReasonAndLeavesTheOldFileAsItWas) {
    struct Case {
        const char* name;
        const char* file;                              // the name chosen in the dialog
        std::function<void(const QString&)> inTheWay;  // what stands at that name
        rlim_t limit;                                  // a file size limit; 0 for none
        const char* reason;
    };
    const QByteArray old = SettingsText(WindowSettings{});
    // The limit of 512 bytes is smaller than the settings text, so that save breaks off while
    // writing. The other two cases need no limit, as what stands at the name is itself the
    // obstacle.
    const Case cases[] = {
        {"a full disk", "old.sumivex", [&](const QString& path) { testing::WriteFile(path, old); },
         512, "ファイルの大きさの上限を超えます"},
        {"a folder", "folder.sumivex", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
         0, "フォルダーです"},
        {"a link to a device", "device.sumivex",
         [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path)); },
         0, "通常のファイルではありません (デバイスなど)"},
    };
    form_->PreI2->SetText(QStringLiteral("9"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so that its listing holds nothing from the case
        // before.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(U(c.file));
        c.inTheWay(path);
        // Listed after the obstacle is put in place, so that it belongs to the expected state.
        // Hidden and System are included so that a leftover file with a dot name, or a link to a
        // device, is listed too.
        const QStringList before =
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        boxes_.boxes.clear();
        // The dialog offered again after the box is cancelled.
        dialogs_.answer.clear();
        dialogs_.answers = {path};
        {
            // The optional lets a case run without any limit, and the inner block ends the limit
            // before the checks read files.
            std::optional<testing::FileSizeLimit> limit;
            if (c.limit > 0) limit.emplace(c.limit);
            form_->mnuSaveSettings->trigger();
        }
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        EXPECT_EQ(
            boxes_.boxes[0].text.rfind(
                U("設定ファイル「%1」に保存できません\n%2").arg(path, U(c.reason)).toStdString(),
                0),
            0u)
            << boxes_.boxes[0].text;
        // Only the case with a limit has an old settings file to compare; at the other names stand
        // a folder and a link.
        if (c.limit > 0) {
            EXPECT_EQ(testing::FileContents(path), old);
        }
        EXPECT_EQ(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before)
            << "nothing new is left";
    }
}

// An empty answer stands for a cancelled dialog. Both actions must still have asked once, which
// keeps the test from passing when a menu item does nothing.
TEST_F(SettingsControlsTest, CancellingADialogDoesNothing) {
    const std::vector<std::string> before = Snapshot(*form_);
    dialogs_.answer.clear();
    form_->mnuOpenSettings->trigger();
    form_->mnuSaveSettings->trigger();
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_EQ(dialogs_.asked[0].folder.toStdString(), QDir::homePath().toStdString())
        << "a run's first dialog starts at home";
    EXPECT_EQ(dialogs_.asked[0].parent, form_.get());
    EXPECT_EQ(dialogs_.asked[1].parent, form_.get());
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(Snapshot(*form_), before);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(SettingsControlsTest, AFileGivenAtStartOpensOrIsToldOverTheDefaults) {
    WindowSettings settings;
    settings.count = 12;
    settings.Place(DigitPlace::I).upper = {1, 8};
    WriteSettingsFile(Path("good.sumivex"), settings);
    OpenSettingsAtStart(*form_, Path("good.sumivex"));
    // The box of a failed start is shown from the event loop, so events are run before the check
    // that there is none.
    QApplication::processEvents();
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadWindowSettings(*form_), settings);
    EXPECT_EQ(form_->QPattern->ItemIndex(), 1) << "12 problems chosen";

    form_ = std::make_unique<TForm1>();
    ShowActive();
    const std::vector<std::string> defaults = Snapshot(*form_);
    // Valid JSON with the right version but nothing else, so the complaint is about the first
    // missing key, "places".
    testing::WriteFile(Path("bad.sumivex"), "{\"version\": 1}");
    ::testing::internal::CaptureStderr();
    // Only this call is captured: the error has to be printed at once, while its box follows
    // later.
    OpenSettingsAtStart(*form_, Path("bad.sumivex"));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(boxes_.boxes.empty()) << "the box waits for the event loop";
    // Runs the event loop until the box arrives, for 5 seconds at most; a plain sleep would never
    // let it appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes_.boxes.empty(); }, 5000));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    const std::string message = boxes_.boxes[0].text;
    EXPECT_EQ(
        message.rfind(
            U("設定ファイル「%1」を読み込めません\n").arg(Path("bad.sumivex")).toStdString(), 0),
        0u);
    EXPECT_NE(message.find("キー「places」がありません"), std::string::npos) << message;
    // The printed text must contain the box's whole message, so both ways of telling the user give
    // the same reason.
    EXPECT_NE(printed.find(message), std::string::npos) << printed;
    EXPECT_EQ(Snapshot(*form_), defaults);
}

}  // namespace
}  // namespace sumivex
