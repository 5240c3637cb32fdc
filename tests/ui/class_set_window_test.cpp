// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Class sets printed through the real window's まとめて印刷…, its dialog answered by the test,
// onto PDF files and a private print service.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "src/generation/sheet_recipe.h"
#include "src/generation/sheet_state.h"
#include "src/printing/cups_client.h"
#include "src/printing/printer.h"
#include "src/printing/stop_signals.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/push_button.h"
#include "src/ui/window_choices.h"
#include "tests/support/answering_class_set.h"
#include "tests/support/print_service.h"
#include "tests/support/printing_window.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/set_pages.h"
#include "tests/support/sheet_rules.h"
#include "tests/support/sheet_snapshot.h"
#include "tests/support/window_print.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::PrintedJob;
using testing::ReadSetPages;
using testing::SetPage;
using testing::Snapshot;

// Takes std::string because the recorded boxes hold their text that way, while the wanted parts
// are built as QString.
bool Contains(const std::string& text, const QString& part) {
    return QString::fromStdString(text).contains(part);
}

// The real window on a private print service, with two-digit additions chosen and a sheet
// previewed, and a folder for PDF files.
class ClassSetWindowTest : public testing::PrintingWindowTest {
  protected:
    void SetUp() override {
        PrintingWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (EditField* field : {form_->PreI2, form_->BackI2, form_->PreJ2, form_->BackJ2})
            field->SetText(QStringLiteral("9"));
        for (EditField* field : {form_->PreJ1, form_->BackJ1}) field->SetText(QStringLiteral("1"));
        Preview();
    }

    // Asks for `sheets` sheets from the dialog, with the key it is filled with.
    void Answer(int32_t sheets, bool answers) {
        // Only the count and the answers flag are chosen here. keepKey stands for the key, so a
        // test that wants a particular key fills dialogs_.answer itself and turns keepKey off.
        ClassSetRequest request;
        request.Sheets = sheets;
        request.Answers = answers;
        dialogs_.answer = request;
        dialogs_.keepKey = true;
    }

    // Asks for a set through the menu and waits for its print to end.
    void PrintSet() {
        form_->mnuClassSet->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(testing::WaitForPrint(*form_));
    }

    // Only builds a path inside the temporary folder and creates nothing. Names are UTF-8, since
    // the answer file has Japanese letters in its name.
    QString File(const char* name) const { return dir_.filePath(U(name)); }
    QStringList Files() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // An empty job list proves nothing while a call to the service is still running, so this waits
    // up to 15 seconds for the calls to end. On a timeout the test fails, but the jobs known so
    // far are still returned.
    std::vector<PrintedJob> SettledJobs() const {
        EXPECT_TRUE(QTest::qWaitFor([] { return PrintServiceCallsRunning() == 0; }, 15000));
        return service_->Jobs();
    }

    // Checks `pages` (and `answers`, when not empty): numbered from `first`, the choices of
    // the window kept, no two the same, every answer page its problem page with the sums.
    void ExpectSet(const std::vector<SetPage>& pages, const std::vector<SetPage>& answers,
                   int32_t first, size_t sheets) {
        // The recipe is read from the window at the time of the check, so the choices must not
        // change between printing and this call. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        const SheetRecipe recipe = MakeRecipe(form_->Choices());
        ASSERT_EQ(pages.size(), sheets);
        for (size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(pages[k].number, first + static_cast<int32_t>(k));
            EXPECT_EQ(pages[k].problems.size(), 9u);
            for (const testing::PageProblem& p : pages[k].problems) {
                // BrokenRule gives an empty text for a problem that keeps the recipe, so a failure
                // prints the rule that was broken.
                EXPECT_EQ(testing::BrokenRule(recipe, p.first, p.second), "");
                EXPECT_FALSE(p.answer.has_value());
            }
            // Compares each page with all earlier ones, 595 pairs for 35 sheets. Only the problems
            // are compared, because the differing numbers would make any two pages unequal.
            for (size_t j = 0; j < k; ++j) EXPECT_NE(pages[j].problems, pages[k].problems);
            if (answers.empty()) continue;
            // Checked before answers[k] is read, so that a short answer document fails here and is
            // not indexed past its end.
            ASSERT_EQ(answers.size(), sheets);
            testing::ExpectAnswerPage(answers[k], pages[k]);
        }
    }

    // Checks that the window's own sheet is as it was and its number field shows `number`.
    void ExpectWindowSheetKept(const char* number) {
        // The number field and the sheet's own PrintNo are separate: a set may move the field on
        // while PrintNo, part of the snapshot, stays. The printer must also be free again, whether
        // the set was printed, stopped or refused.
        EXPECT_EQ(Snapshot(form_->State()), before_);
        EXPECT_EQ(form_->PrnNum->Text(), QString::fromLatin1(number));
        EXPECT_EQ(form_->State().ShowAnswers, 0);
        EXPECT_FALSE(Printer().Printing());
    }
};

TEST_F(ClassSetWindowTest, ASetToAPdfFileIsNumberedFromTheFieldAndLeavesTheSheetAsItWas) {
    Printer().PrintToFile(File("klasse"));
    form_->PrnNum->SetText(QStringLiteral("7"));
    Answer(35, true);
    PrintSet();
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    const ClassSetRequest start = dialogs_.asked[0];
    EXPECT_EQ(start.Sheets, 35);
    EXPECT_TRUE(start.Answers);
    EXPECT_EQ(start.Target, QDir::toNativeSeparators(File("klasse.pdf")));
    ExpectSet(ReadSetPages(File("klasse.pdf")), ReadSetPages(File("klasse_解答.pdf")), 7, 35);
    ExpectWindowSheetKept("42");
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    const auto& box = boxes_.boxes[0];
    EXPECT_EQ(box.kind, "information");
    EXPECT_TRUE(Contains(box.text, U("セットのキー: ") + QString::number(start.Key))) << box.text;
    EXPECT_TRUE(Contains(box.text, U("No.7～No.41"))) << box.text;

    // Sheet No.9 again, with its key, for a pupil who lost it; the dialog remembers the count.
    form_->PrnNum->SetText(QStringLiteral("9"));
    Printer().PrintToFile(File("again"));
    ClassSetRequest again;
    again.Sheets = 1;
    again.Answers = false;
    again.Key = start.Key;
    dialogs_.answer = again;
    dialogs_.keepKey = false;
    PrintSet();
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_EQ(dialogs_.asked[1].Sheets, 35);
    EXPECT_NE(dialogs_.asked[1].Key, start.Key) << "a new key each time";
    EXPECT_EQ(ReadSetPages(File("again.pdf")).at(0), ReadSetPages(File("klasse.pdf")).at(2));
    EXPECT_FALSE(QFileInfo::exists(File("again_解答.pdf")));
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("10"));

    // Reprinting pupil No.17 by its first number, the window at its next new number 42: the
    // dialog starts from the window's number, and the window stays at 42.
    form_->PrnNum->SetText(QStringLiteral("42"));
    Printer().PrintToFile(File("No17"));
    again.Key = start.Key;
    dialogs_.answer = again;
    dialogs_.first = 17;
    PrintSet();
    ASSERT_EQ(dialogs_.asked.size(), 3u);
    EXPECT_EQ(dialogs_.asked[2].First, 42);
    const std::vector<SetPage> reprinted = ReadSetPages(File("No17.pdf"));
    ASSERT_EQ(reprinted.size(), 1u);
    EXPECT_EQ(reprinted[0], ReadSetPages(File("klasse.pdf")).at(10));
    EXPECT_EQ(reprinted[0].number, 17);
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("42")) << "the next set reuses no number";
}

TEST_F(ClassSetWindowTest, ASetAsksBeforeReplacingItsPdfFiles) {
    Printer().PrintToFile(File("klasse"));
    form_->PrnNum->SetText(QStringLiteral("7"));
    Answer(3, true);
    PrintSet();
    ASSERT_TRUE(boxes_.questions.empty()) << "nothing to replace yet";
    const std::vector<SetPage> problems = ReadSetPages(File("klasse.pdf"));
    ASSERT_EQ(problems.size(), 3u);
    ExpectWindowSheetKept("10");

    // The same files again, with new problems: the question names both; いいえ writes nothing.
    form_->PrnNum->SetText(QStringLiteral("7"));
    boxes_.answer = false;
    PrintSet();
    ASSERT_EQ(boxes_.questions.size(), 1u);
    const std::string question =
        "PDF ファイル「" + QDir::toNativeSeparators(File("klasse.pdf")).toStdString() + "」と「" +
        QDir::toNativeSeparators(File("klasse_解答.pdf")).toStdString() +
        "」はすでにあります。置き換えますか?";
    EXPECT_EQ(boxes_.questions[0].text, question);
    EXPECT_EQ(ReadSetPages(File("klasse.pdf")), problems) << "the old file as it was";
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("7"));

    // はい replaces them.
    boxes_.answer = true;
    PrintSet();
    ASSERT_EQ(boxes_.questions.size(), 2u);
    EXPECT_NE(ReadSetPages(File("klasse.pdf")), problems) << "a new set, of a new key";
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("10"));
}

struct WindowSetCase {
    int32_t sheets;
    bool answers;
    bool toFile;
};

class ClassSetWindowSets : public ClassSetWindowTest,
                           public ::testing::WithParamInterface<WindowSetCase> {};

// Starting at -1 takes the longer sets through zero: two sheets are No.-1 and No.0 and leave 1 in
// the field, and 35 sheets end at No.33 and leave 34.
TEST_P(ClassSetWindowSets, PrintsTheSetItWasAskedForAndRaisesTheNumberByIt) {
    const WindowSetCase c = GetParam();
    if (c.toFile) Printer().PrintToFile(File("set"));
    form_->PrnNum->SetText(QStringLiteral("-1"));
    Answer(c.sheets, c.answers);
    PrintSet();
    std::vector<SetPage> pages;
    std::vector<SetPage> answers;
    if (c.toFile) {
        pages = ReadSetPages(File("set.pdf"));
        if (c.answers) answers = ReadSetPages(File("set_解答.pdf"));
        EXPECT_EQ(Files().size(), c.answers ? 2u : 1u);
        EXPECT_TRUE(service_->Jobs().empty());
    } else {
        const size_t count = c.answers ? 2 : 1;
        // Jobs reach the service some time after the window is done, so they are waited for. The
        // problem job comes first and the answer job second.
        const std::vector<PrintedJob> jobs = service_->WaitForJobs(static_cast<int>(count), 20s);
        ASSERT_EQ(jobs.size(), count);
        pages = ReadSetPages(jobs[0].documentPath);
        if (c.answers) answers = ReadSetPages(jobs[1].documentPath);
        EXPECT_TRUE(Files().isEmpty());
    }
    ExpectSet(pages, answers, -1, static_cast<size_t>(c.sheets));
    ExpectWindowSheetKept(std::to_string(c.sheets - 1).c_str());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "information");
}

// Each count appears twice, and together the six cases cover all four pairings of answers and
// target.
INSTANTIATE_TEST_SUITE_P(
    Sets, ClassSetWindowSets,
    ::testing::Values(WindowSetCase{1, false, true}, WindowSetCase{1, true, false},
                      WindowSetCase{2, false, false}, WindowSetCase{2, true, true},
                      WindowSetCase{35, false, true}, WindowSetCase{35, true, false}),
    [](const ::testing::TestParamInfo<WindowSetCase>& param) {
        // GoogleTest needs unique names of letters, digits and underscores, for example
        // 35WithAnswersToPrinter.
        return std::to_string(param.param.sheets) +
               (param.param.answers ? "WithAnswers" : "Alone") +
               (param.param.toFile ? "ToPdf" : "ToPrinter");
    });

TEST_F(ClassSetWindowTest, TheShortcutSendsTheProblemJobAndThenTheAnswerJobToThePrinter) {
    form_->PrnNum->SetText(QStringLiteral("3"));
    Answer(2, true);
    form_->PreM1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->PreM1, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForPrint(*form_));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 20s);
    ASSERT_EQ(jobs.size(), 2u);
    for (const PrintedJob& job : jobs) {
        EXPECT_EQ(job.title, QStringLiteral("Sumivo"));
        EXPECT_EQ(job.state, testing::JobState::Completed) << "released from the hold";
    }
    ExpectSet(ReadSetPages(jobs[0].documentPath), ReadSetPages(jobs[1].documentPath), 3, 2);
    ExpectWindowSheetKept("5");
    EXPECT_EQ(form_->PreM1->Text(), QStringLiteral("0")) << "the keys type nothing";
}

// Stops a set at an early, a middle and a late step and also cancels the dialog. Nothing is
// cleared between the cases except the step count, so the checks after the loop cover all four
// together.
TEST_F(ClassSetWindowTest, StopOrCancelLeavesNothingPrintedAndTheNumberAsItWas) {
    struct Case {
        const char* name;
        bool toFile;
        int stopAt;  // 0: the dialog is cancelled
    };
    for (const Case c : {Case{"stop early, file", true, 2}, Case{"stop at the end, file", true, 71},
                         Case{"stop, printer", false, 40}, Case{"cancel", true, 0}}) {
        SCOPED_TRACE(c.name);
        // The count belongs to the shared dialogs_ object and would otherwise carry over from the
        // case before.
        dialogs_.steps = 0;
        // The target is set in both branches, because the printer keeps the one from the previous
        // case.
        if (c.toFile)
            Printer().PrintToFile(File("stopped"));
        else
            Printer().PrintToQueue(QString());
        if (c.stopAt == 0)
            dialogs_.answer.reset();
        else
            Answer(35, true);
        dialogs_.stopAt = c.stopAt;
        form_->PrnNum->SetText(QStringLiteral("12"));
        PrintSet();
        // The work must end at the very step where the stop was asked for. A cancelled dialog
        // never starts it, so the count stays 0.
        EXPECT_EQ(dialogs_.steps, c.stopAt);
        if (c.stopAt > 0) {
            // Step 71 is the last but one of 72, so even a stop that late must leave no file.
            EXPECT_EQ(dialogs_.lastTotal, 72);
        }
        ExpectWindowSheetKept("12");
        EXPECT_TRUE(boxes_.boxes.empty());
    }
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(SettledJobs().empty());
}

TEST_F(ClassSetWindowTest, AShortfallOrAFailureIsToldAndPrintsNothing) {
    // The defaults allow one problem: the warning says so, after the beep.
    form_.reset();
    form_ = std::make_unique<TForm1>();
    // This window is new and has no preview, so the snapshot from SetUp no longer describes its
    // sheet.
    before_ = Snapshot(form_->State());
    Printer().PrintToFile(File("short"));
    Answer(35, true);
    PrintSet();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "warning");
    EXPECT_EQ(boxes_.boxes[0].title, "警告");
    EXPECT_TRUE(Contains(boxes_.boxes[0].text, U("1問"))) << boxes_.boxes[0].text;
    EXPECT_EQ(boxes_.beeps, 1);
    ExpectWindowSheetKept("1");

    // A sheet number that is no integer: told before the dialog opens.
    boxes_.boxes.clear();
    // Emptied so that the check below can tell that the dialog was not opened this time.
    dialogs_.asked.clear();
    form_->PrnNum->SetText(QStringLiteral("abc"));
    PrintSet();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    EXPECT_TRUE(Contains(boxes_.boxes[0].text, U("'abc' は整数ではありません")));
    EXPECT_TRUE(dialogs_.asked.empty());

    // A queue that refuses jobs.
    for (EditField* field : {form_->PreI2, form_->BackI2, form_->PreJ2, form_->BackJ2})
        field->SetText(QStringLiteral("9"));
    boxes_.boxes.clear();
    form_->PrnNum->SetText(QStringLiteral("4"));
    // The printer still points at the file from the first part. The request given there also still
    // answers the dialog, so no new one is set.
    Printer().PrintToQueue(QString());
    service_->RejectJobs();
    PrintSet();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    EXPECT_TRUE(Contains(boxes_.boxes[0].text, U(kPrinterNotValidMessage)));
    ExpectWindowSheetKept("4");
    // Covers all three parts: neither the shortfall, the bad number nor the refused jobs may leave
    // a file.
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(SettledJobs().empty());
}

// Regression rows: the box once said "sheet numbers past the largest integer.", and showed a
// pasted right-to-left override as it is, which turned the box's text round.
TEST_F(ClassSetWindowTest, ASheetNumberThatMakesNoSetIsToldInJapaneseAndShownEscaped) {
    struct Case {
        const char* number;  // in the sheet number field
        int32_t sheets;
        const char* text;  // of the error box
    };
    const Case cases[] = {
        {"2147483647", 200,
         "No.2147483647 から 200 枚では、プリントの番号が最大の 2147483647 を超えます."},
        {"2147483449", 200,
         "No.2147483449 から 200 枚では、プリントの番号が最大の 2147483647 を超えます."},
        {"1\u202E2", 2, "'1\\u202E2' は整数ではありません."},
        {"\x1b[2J", 2, "'\\u001B[2J' は整数ではありません."},
    };
    Printer().PrintToFile(File("none"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        boxes_.boxes.clear();
        form_->PrnNum->SetText(U(c.number));
        Answer(c.sheets, true);
        PrintSet();
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        EXPECT_EQ(boxes_.boxes[0].text, c.text);
        EXPECT_EQ(form_->PrnNum->Text(), U(c.number));
        EXPECT_TRUE(Files().isEmpty());
    }
    EXPECT_EQ(Snapshot(form_->State()), before_);
}

// A signal that comes while the window's set hands its first job to the queue: the window goes
// as the program's end takes it, and its print, given up, cancels the job the queue holds for
// it before the window is gone. Run in a child of its own, whose signal handling stays there.
// The print service is frozen at the last step before the hand-over and the signal sent once
// the hand-over waits for it, so that the moment is certain.
TEST_F(ClassSetWindowTest, ASignalWhileTheQueueHoldsTheSetTakesBackEveryJob) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [this] {
        InstallStopSignals();
        Printer().PrintToQueue(QString());
        Answer(20, true);
        bool frozen = false;
        dialogs_.onStep = [&](int done, int total) {
            // Both jobs are drawn: the next thing the set does is hand the first one over.
            if (done == total - 2 && !frozen) {
                service_->Freeze();
                frozen = true;
            }
        };
        form_->mnuClassSet->trigger();
        if (!QTest::qWaitFor([&] { return frozen && PrintServiceCallsRunning() > 0; }, 60000)) {
            std::fprintf(stderr, "the hand-over never began\n");
            std::exit(2);
        }
        raise(SIGTERM);
        service_->Thaw();
        // The program's end: the window goes, waiting for its print.
        form_.reset();
        const std::vector<PrintedJob> jobs = service_->WaitForJobs(1, 20s);
        if (jobs.size() != 1 || jobs[0].state != testing::JobState::Canceled) {
            for (const PrintedJob& job : jobs)
                std::fprintf(stderr, "job %d %s\n", job.id, testing::JobStateName(job.state));
            std::exit(3);
        }
        std::fprintf(stderr, "taken back\n");
        std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "taken back");
}

}  // namespace
}  // namespace sumivex
