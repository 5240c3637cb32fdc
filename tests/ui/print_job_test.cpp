// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's prints as jobs of their own: what the window's user does while a print or a
// class set runs reaches neither what it draws nor what it delivers, through the real window
// and a private print service held still while the action comes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProgressDialog>
#include <QRadioButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "src/generation/sheet_state.h"
#include "src/printing/cups_client.h"
#include "src/printing/printer.h"
#include "src/settings/settings_file.h"
#include "src/settings/window_settings.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "tests/support/answering_class_set.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/print_service.h"
#include "tests/support/printing_window.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/set_pages.h"
#include "tests/support/sheet_snapshot.h"
#include "tests/support/window_print.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::AnsweringClassSet;
using testing::AnsweringDialogs;
using testing::PrintedJob;
using testing::PrintService;
using testing::ReadSetPages;
using testing::SetPage;
using testing::SheetSnapshot;
using testing::Snapshot;

// The real window on a private print service, a sheet of nine one-digit additions previewed
// under the number 3.
class PrintJobTest : public testing::PrintingWindowTest {
  protected:
    void SetUp() override {
        PrintingWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        form_->PreI2->SetText(QStringLiteral("9"));
        form_->BackI2->SetText(QStringLiteral("9"));
        Preview();
        form_->PrnNum->SetText(QStringLiteral("3"));
    }

    void TearDown() override {
        service_->Thaw();
        PrintingWindowTest::TearDown();
    }

    // Waits until the running print waits for the frozen service.
    void WaitUntilHeld() {
        ASSERT_TRUE(form_->PrintRunning());
        ASSERT_TRUE(QTest::qWaitFor([] { return PrintServiceCallsRunning() > 0; }, 5000));
    }

    // The controls that a running print disables, and whether each is on.
    std::vector<std::pair<std::string, bool>> SheetActions() const {
        return {{"PreViewBtn", form_->PreViewBtn->isEnabled()},
                {"PrintOutBtn", form_->PrintOutBtn->isEnabled()},
                {"BitBtn2", form_->BitBtn2->isEnabled()},
                {"QPattern", form_->QPattern->isEnabled()},
                {"mnuOpenSettings", form_->mnuOpenSettings->isEnabled()},
                {"mnuClassSet", form_->mnuClassSet->isEnabled()}};
    }

    // Checks that the sheet's actions are all `on`, and that the others stay on regardless.
    void ExpectSheetActions(bool on) const {
        for (const auto& [name, enabled] : SheetActions()) EXPECT_EQ(enabled, on) << name;
        EXPECT_TRUE(form_->btnSetPrn->isEnabled());
        EXPECT_TRUE(form_->MarkCheck->isEnabled());
        EXPECT_TRUE(form_->PrnNum->isEnabled());
        EXPECT_TRUE(form_->mnuSaveSettings->isEnabled());
    }

    // Checks `problems` and `answers`, pages of one job each: `sheets` pages numbered from 3,
    // the first the window's sheet, each answer page its problem page with the sums.
    void ExpectJobs(const std::vector<SetPage>& problems, const std::vector<SetPage>& answers,
                    size_t sheets) const {
        ASSERT_EQ(problems.size(), sheets);
        ASSERT_EQ(answers.size(), sheets);
        for (size_t k = 0; k < sheets; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(problems[k].number, 3 + static_cast<int32_t>(k));
            EXPECT_EQ(problems[k].problems.size(), 9u);
            testing::ExpectAnswerPage(answers[k], problems[k]);
        }
        if (sheets != 1) return;
        // A single print is the window's sheet.
        const SheetState& state = form_->State();
        for (size_t p = 0; p < problems[0].problems.size(); ++p) {
            const int k = static_cast<int>(p) + 1;
            EXPECT_EQ(problems[0].problems[p].first, state.Table[k].First) << k;
            EXPECT_EQ(problems[0].problems[p].second, state.Table[k].Second) << k;
        }
    }

    // Answers the class-set dialog with `sheets` sheets and their answers.
    static void AskFor(AnsweringClassSet& dialogs, int32_t sheets) {
        ClassSetRequest request;
        request.Sheets = sheets;
        request.Answers = true;
        dialogs.answer = request;
    }

    AnsweringDialogs files_;
};

// An action of the window's user while a print runs.
struct Action {
    const char* name;
    std::function<void(TForm1&, const QString& dir)> act;
};

void PrintTo(const Action& action, std::ostream* out) { *out << action.name; }

void Press(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void Keys(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    form.PreM1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.PreM1, key, modifiers);
}

// Drops a settings file of 18 problems on the window.
void DropSettings(TForm1& form, const QString& dir) {
    WindowSettings settings;
    settings.count = 18;
    const QString path = dir + QStringLiteral("/eighteen.sumivex");
    WriteSettingsFile(path, settings);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
}

const Action kActions[] = {
    {"Preview", [](TForm1& form, const QString&) { Press(form.PreViewBtn); }},
    {"PrintProblems", [](TForm1& form, const QString&) { Press(form.PrintOutBtn); }},
    {"PrintWithAnswers", [](TForm1& form, const QString&) { Press(form.BitBtn2); }},
    {"ClassSetShortcut",
     [](TForm1& form, const QString&) {
         Keys(form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
     }},
    {"ClassSetMenuItem", [](TForm1& form, const QString&) { form.mnuClassSet->trigger(); }},
    {"OpenShortcut",
     [](TForm1& form, const QString&) { Keys(form, Qt::Key_O, Qt::ControlModifier); }},
    {"DroppedFile", DropSettings},
    {"Count18", [](TForm1& form, const QString&) { Press(form.QPattern->Items()[3]); }},
    // Still on: they change the window, never the print.
    {"Subtraction", [](TForm1& form, const QString&) { Press(form.MarkCheck->Items()[1]); }},
    {"NumberTyped",
     [](TForm1& form, const QString&) { form.PrnNum->SetText(QStringLiteral("50")); }},
};

class WhilePrinting : public PrintJobTest, public ::testing::WithParamInterface<Action> {};

TEST_P(WhilePrinting, AnActionDuringAPrintLeavesItsSheetAndItsAnswersAlone) {
    service_->Freeze();
    Press(form_->BitBtn2);
    WaitUntilHeld();
    ExpectSheetActions(false);
    GetParam().act(*form_, dir_.path());
    QApplication::processEvents();
    EXPECT_TRUE(form_->PrintRunning()) << "the print still waits for the service";
    service_->Thaw();
    ASSERT_TRUE(testing::WaitForPrint(*form_));

    EXPECT_TRUE(boxes_.boxes.empty());
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 20s);
    ASSERT_EQ(jobs.size(), 2u) << "the one press, and nothing of the action";
    ExpectJobs(ReadSetPages(jobs[0].documentPath), ReadSetPages(jobs[1].documentPath), 1);
    SheetSnapshot raised = before_;
    raised.printNo = 4;
    EXPECT_EQ(Snapshot(form_->State()), raised) << "the window's sheet is as it was";
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("4")) << "raised once, from the print's";
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_TRUE(files_.asked.empty());
    ExpectSheetActions(true);
    EXPECT_FALSE(Printer().Printing());
}

TEST_P(WhilePrinting, AnActionDuringAClassSetLeavesItsSheetsAndItsAnswersAlone) {
    AskFor(dialogs_, 3);
    service_->Freeze();
    form_->mnuClassSet->trigger();
    WaitUntilHeld();
    ExpectSheetActions(false);
    GetParam().act(*form_, dir_.path());
    QApplication::processEvents();
    EXPECT_TRUE(form_->PrintRunning());
    service_->Thaw();
    ASSERT_TRUE(testing::WaitForPrint(*form_));

    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "information") << boxes_.boxes[0].text;
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 20s);
    ASSERT_EQ(jobs.size(), 2u);
    ExpectJobs(ReadSetPages(jobs[0].documentPath), ReadSetPages(jobs[1].documentPath), 3);
    EXPECT_EQ(Snapshot(form_->State()), before_);
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("6")) << "raised by the set, from its first";
    EXPECT_EQ(dialogs_.asked.size(), 1u) << "no second set was asked for";
    EXPECT_TRUE(files_.asked.empty());
    ExpectSheetActions(true);
    EXPECT_FALSE(Printer().Printing());
}

INSTANTIATE_TEST_SUITE_P(Actions, WhilePrinting, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PrintJobTest, TheButtonsComeBackOnlyAsThePreviewLeftThem) {
    // Before any preview a set leaves both print buttons off.
    form_.reset();
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    for (EditField* field : {form_->PreI2, form_->BackI2}) field->SetText(QStringLiteral("9"));
    ClassSetRequest request;
    request.Sheets = 1;
    request.Answers = false;
    dialogs_.answer = request;
    Printer().PrintToFile(dir_.filePath(QStringLiteral("set")));
    form_->mnuClassSet->trigger();
    ASSERT_TRUE(testing::WaitForPrint(*form_));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "information");
    EXPECT_FALSE(form_->PrintOutBtn->isEnabled());
    EXPECT_FALSE(form_->BitBtn2->isEnabled());
    EXPECT_TRUE(form_->PreViewBtn->isEnabled());
    EXPECT_TRUE(form_->QPattern->isEnabled());
}

TEST_F(PrintJobTest, TheFocusReturnsToThePressedButton) {
    form_->BitBtn2->setFocus(Qt::TabFocusReason);
    Press(form_->BitBtn2);
    ASSERT_TRUE(testing::WaitForPrint(*form_));
    EXPECT_EQ(service_->WaitForJobs(2, 20s).size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), form_->BitBtn2);
}

// The progress of a set held at a slow print service, and its 中止.
QProgressDialog* Progress(const TForm1& form) {
    return form.findChild<QProgressDialog*>(QStringLiteral("ClassSetProgress"));
}

TEST_F(PrintJobTest, TheProgressShowsWithinHalfASecondAndItsStopEndsASetBeforeItsHandOver) {
    AskFor(dialogs_, 200);
    service_->Freeze();
    QElapsedTimer clock;
    clock.start();
    form_->mnuClassSet->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Progress(*form_) && Progress(*form_)->isVisible(); }, 3000));
    // The dialog asks to be shown at 0.5 s; the rest is the events of a busy machine.
    EXPECT_LT(clock.elapsed(), 900) << "shown while the service still keeps the set waiting";
    EXPECT_TRUE(form_->PrintRunning());
    Progress(*form_)->cancel();
    service_->Thaw();
    ASSERT_TRUE(testing::WaitForPrint(*form_));
    EXPECT_TRUE(boxes_.boxes.empty()) << "a stopped set says nothing";
    EXPECT_EQ(Progress(*form_), nullptr) << "the progress has gone";
    EXPECT_TRUE(QTest::qWaitFor([] { return PrintServiceCallsRunning() == 0; }, 15000));
    EXPECT_TRUE(service_->Jobs().empty());
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("3"));
    EXPECT_EQ(Snapshot(form_->State()), before_);
}

// Presses 中止 once the set has begun to be handed over: the service is frozen when the set
// asks, for the last time, whether to go on.
class StopDuringHandOver : public AnsweringClassSet {
  public:
    explicit StopDuringHandOver(PrintService& service) : service_(service) {}
    bool Proceed(QProgressDialog& progress, int done, int total) override {
        const bool go = AnsweringClassSet::Proceed(progress, done, total);
        if (steps == handOverAt) service_.Freeze();
        return go;
    }
    int handOverAt = 0;

  private:
    PrintService& service_;
};

TEST_F(PrintJobTest, AStopOnceTheHandOverHasBegunLetsTheSetFinishAndSaySo) {
    StopDuringHandOver dialogs(*service_);
    AskFor(dialogs, 4);
    // Four sheets in two jobs: eight pages, then the question before the hand-over.
    dialogs.handOverAt = 9;
    form_->mnuClassSet->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialogs.steps >= dialogs.handOverAt && PrintServiceCallsRunning() > 0; },
        10000));
    ASSERT_NE(Progress(*form_), nullptr);
    Progress(*form_)->cancel();
    service_->Thaw();
    ASSERT_TRUE(testing::WaitForPrint(*form_));
    EXPECT_EQ(dialogs.lastTotal, 10);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "information") << "the set printed, and says so";
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 20s);
    ASSERT_EQ(jobs.size(), 2u);
    ExpectJobs(ReadSetPages(jobs[0].documentPath), ReadSetPages(jobs[1].documentPath), 4);
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("7"));
}

TEST_F(PrintJobTest, AWindowClosedWhileItPrintsEndsThePrintFirst) {
    AskFor(dialogs_, 200);
    Printer().PrintToFile(dir_.filePath(QStringLiteral("closed")));
    form_->mnuClassSet->trigger();
    ASSERT_TRUE(form_->PrintRunning());
    form_.reset();
    EXPECT_FALSE(Printer().Printing()) << "the printer is free again";
    EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "the set given up wrote nothing";
    EXPECT_TRUE(boxes_.boxes.empty());
}

}  // namespace
}  // namespace sumivex
