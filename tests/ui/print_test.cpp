// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the real window onto a private print service, read back from the documents
// the service keeps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/random.h"
#include "src/printing/cups_client.h"
#include "src/printing/printer.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/error_box_text.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/printer_setup_dialog.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/translations.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"
#include "tests/support/printing_window.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/setup_dialog.h"
#include "tests/support/window_print.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::Choose;
using testing::DialogButton;
using testing::kPdfEntry;
using testing::PdfReader;
using testing::PrintedJob;
using testing::PrintService;
using testing::WithSetupDialog;

// How often each word occurs.
using Words = std::map<QString, int>;

// Repeated texts keep their number and the order is lost, so two pages compare equal when each
// word occurs equally often on both. The texts "1", "2", "1" give 1 twice and 2 once.
Words Count(const QStringList& texts) {
    Words words;
    for (const QString& text : texts) ++words[text];
    return words;
}

// The words of `b` that `a` has fewer of, with how many more.
Words Extra(const Words& a, const Words& b) {
    Words extra;
    for (const auto& [word, n] : b) {
        const auto it = a.find(word);
        const int more = n - (it == a.end() ? 0 : it->second);
        // The result is one-sided: a word that `b` has equally often or less often gives zero or a
        // negative number and is left out. With `a` holding 1 twice and 3 once, and `b` holding 1
        // three times, the result is 1 once, and the lost 3 does not show.
        if (more > 0) extra[word] = more;
    }
    return extra;
}

// The digits and signs of the texts as a sheet spaces them out, one word each.
void AddCharacters(Words& words, const std::string& text) {
    // A number is taken apart into its characters, so 15 counts as one "1" and one "5". The
    // operands and sums of a page therefore go into one common count, and which problem a digit
    // belongs to is not compared.
    for (const QChar c : QString::fromStdString(text)) ++words[QString(c)];
}

// A window on a private print service whose queue is the default printer.
class PrintTest : public testing::PrintingWindowTest {
  protected:
    // Clicks `button` and waits for the print it starts, if any, to end.
    void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The events the click left behind run here, zero timers included.
        // TheSetupDialogIsRefusedWhileAJobIsHandedOver counts on events being handled between the
        // click and the end of the print.
        QApplication::processEvents();
        // A wait that fails is recorded but does not end the test, so the checks after the click
        // still run and show what state the window is in.
        EXPECT_TRUE(testing::WaitForPrint(*form_));
    }

    // Previews a sheet of `count` additions of one-digit numbers.
    void Preview(int countItem = 0) {
        form_->PreI2->SetText(QStringLiteral("9"));
        form_->BackI2->SetText(QStringLiteral("9"));
        // `countItem` is the position of a button in QPattern, not a number of problems. The tests
        // below expect 9 problems after item 0 and 18 after item 3, and look at 12 after item 1.
        Click(form_->QPattern->Items()[static_cast<size_t>(countItem)]);
        Click(form_->PreViewBtn);
        // A fatal failure here returns from Preview alone; the calling test goes on with its next
        // line.
        ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
        ASSERT_TRUE(boxes_.boxes.empty());
    }

    // The jobs that arrived after the first `before`, once `count` of them are done.
    std::vector<PrintedJob> NewJobs(size_t before, size_t count) {
        // The service is asked for a total, not for a difference: with `before` 2 and `count` 1 it
        // waits for three jobs.
        std::vector<PrintedJob> jobs = service_->WaitForJobs(static_cast<int>(before + count), 10s);
        // The smaller of the two sizes keeps the erased range inside the vector when fewer jobs
        // came than `before`; the result is then empty and the caller's size check reports it.
        // Nothing is cut from the end, so a surplus job in the list fails that check as well.
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<long>(std::min(before, jobs.size())));
        return jobs;
    }

    // The words a page of the window's current sheet must show: the heading with sheet
    // `number` and the first `problems` problems with their answers when `answers`.
    Words SheetWords(int number, int problems, bool answers) const {
        // The words are read from the window's state at the moment of the call. A test that goes
        // on to change the count or preview again must take them first, or it would compare the
        // print with the later sheet.
        Words words;
        ++words[U("たし算")];
        ++words[U("問題No.") + QString::number(number)];
        ++words[U("計算しましょう")];
        // The problems stand in the table from index 1, so a sheet of nine fills the slots 1 to 9.
        for (int k = 1; k <= problems; ++k) {
            const ProblemSlot& slot = form_->State().Table[k];
            AddCharacters(words, slot.FirstText);
            AddCharacters(words, slot.SecondText);
            ++words[QStringLiteral("+")];
            // The sum is worked out from the numbers of the slot, while the operands above come
            // from its texts. A slot of 7 and 8 adds the words 7, + and 8, and with answers also 1
            // and 5.
            if (answers) AddCharacters(words, IntToStr(slot.First + slot.Second));
        }
        return words;
    }

    // The words of `page` of `job`'s document, without the bracketed field of the heading.
    static Words PageWords(const PrintedJob& job, int page = 1) {
        QStringList texts = PdfReader(job.documentPath).PageTexts(page);
        // SheetWords does not list the bracketed field or blank texts, so they must go before the
        // counts are compared for equality. A text is dropped when it opens with the full-width
        // bracket or closes with one, since the field may be split into several texts.
        texts.removeIf([](const QString& t) {
            return t.startsWith(U("（")) || t.endsWith(U("）")) || t.trimmed().isEmpty();
        });
        return Count(texts);
    }

    // Checks that `job` is one portrait page titled "Sumivo".
    static void ExpectOnePortraitPage(const PrintedJob& job) {
        EXPECT_EQ(job.title, QStringLiteral("Sumivo"));
        // Without a document there is nothing to read, so the check stops here; the page count
        // below likewise guards the access to the first page.
        ASSERT_FALSE(job.documentPath.isEmpty());
        const auto pages = PdfReader(job.documentPath).Pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_LT(pages[0].width, pages[0].height) << "portrait";
        // The size alone would not do: a PDF page can be stored upright and carry a rotation that
        // shows it lying on its side.
        EXPECT_EQ(pages[0].rotation, 0);
    }

    size_t JobCount() const { return service_->Jobs().size(); }

    // The jobs of the queue once no call to the print service runs any more, those given up
    // included: what a press has sent stands then, and nothing more of it can come.
    std::vector<PrintedJob> SettledJobs() const {
        // An empty queue straight after a press proves little, because a call still running could
        // add a job later. Tests that expect nothing printed therefore ask here and not through
        // NewJobs. The wait handles events, so the window goes on meanwhile.
        const bool settled = QTest::qWaitFor([] { return PrintServiceCallsRunning() == 0; },
                                             static_cast<int>((kPrintServiceBound * 3).count()));
        EXPECT_TRUE(settled) << "the calls to the print service end";
        return service_->Jobs();
    }
};

TEST_F(PrintTest, TheProblemButtonPrintsOneJobOfTheProblemsAndRaisesTheNumber) {
    Preview();
    form_->PrnNum->SetText(QStringLiteral("7"));
    Click(form_->PrintOutBtn);
    EXPECT_TRUE(boxes_.boxes.empty());
    const std::vector<PrintedJob> jobs = NewJobs(0, 1);
    ASSERT_EQ(jobs.size(), 1u);
    ExpectOnePortraitPage(jobs[0]);
    // The counts must be equal, not merely contained: a single answer digit on the page would
    // raise a count and fail, so this also shows that the problem button prints no answers.
    EXPECT_EQ(PageWords(jobs[0]), SheetWords(7, 9, false));
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("8"));
    // The sheet number is held twice, as the text of PrnNum and as a number in the state, and the
    // print must raise both.
    EXPECT_EQ(form_->State().PrintNo, 8);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(form_->State().ShowAnswers, 0);
}

TEST_F(PrintTest, TheAnswerButtonPrintsTheProblemsThenTheAnswersUnderOneNumber) {
    Preview();
    form_->PrnNum->SetText(QStringLiteral("7"));
    Click(form_->BitBtn2);
    EXPECT_TRUE(boxes_.boxes.empty());
    const std::vector<PrintedJob> jobs = NewJobs(0, 2);
    ASSERT_EQ(jobs.size(), 2u);
    // Ids are given out in the order the jobs are made, so the lower one shows that the problem
    // sheet was sent first.
    EXPECT_LT(jobs[0].id, jobs[1].id);
    for (const PrintedJob& job : jobs) ExpectOnePortraitPage(job);
    const Words problems = PageWords(jobs[0]);
    const Words answers = PageWords(jobs[1]);
    EXPECT_EQ(problems, SheetWords(7, 9, false));
    EXPECT_EQ(answers, SheetWords(7, 9, true));
    // What the answer page adds is exactly the digits of the nine sums.
    Words sums;
    for (int k = 1; k <= 9; ++k) {
        const ProblemSlot& slot = form_->State().Table[k];
        // A sum of two digits adds two words: 7 + 8 adds 1 and 5.
        AddCharacters(sums, IntToStr(slot.First + slot.Second));
    }
    EXPECT_EQ(Extra(problems, answers), sums);
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("8"));
    EXPECT_EQ(form_->State().ShowAnswers, 0);
}

// A print keeps on the printer what it loaded of the fonts, for the next: the window's prints run
// on a thread that outlives them, not on one taken from a pool whose threads end when idle, after
// which the next print would draw with faces already freed (and the program go down).
TEST_F(PrintTest, APrintAfterThePoolsThreadsHaveEndedDrawsItsWholeSheet) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int expiry = pool.expiryTimeout();
    // An idle thread of the pool ends at once.
    pool.setExpiryTimeout(0);
    Preview();
    form_->PrnNum->SetText(QStringLiteral("7"));
    Click(form_->BitBtn2);
    Click(form_->PrintOutBtn);
    Click(form_->BitBtn2);
    // The pool is shared by the whole process, so its expiry is put back before the first check
    // that could leave the test early.
    pool.setExpiryTimeout(expiry);
    EXPECT_TRUE(boxes_.boxes.empty());
    const std::vector<PrintedJob> jobs = NewJobs(0, 5);
    ASSERT_EQ(jobs.size(), 5u);
    // Three presses make five jobs: the answer button two under 7, the problem button one under 8,
    // and the answer button again two under 9.
    const std::pair<int, bool> expected[] = {
        {7, false}, {7, true}, {8, false}, {9, false}, {9, true}};
    for (size_t k = 0; k < jobs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(PageWords(jobs[k]), SheetWords(expected[k].first, 9, expected[k].second));
    }
}

TEST_F(PrintTest, TheSheetNumberPrintsAsItIsAndRisesByOne) {
    struct Case {
        const char* field;
        int printed;
        const char* after;
    };
    // The field is read as an integer with an optional sign, leading blanks or a $ for
    // hexadecimal, and is written back in plain decimal. So $10 prints as 16 and becomes 17, and
    // -3 rises to -2.
    const Case cases[] = {{"0", 0, "1"}, {"-3", -3, "-2"}, {" +12", 12, "13"}, {"$10", 16, "17"}};
    Preview();
    size_t before = JobCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        form_->PrnNum->SetText(QString::fromLatin1(c.field));
        Click(form_->PrintOutBtn);
        EXPECT_TRUE(boxes_.boxes.empty());
        const std::vector<PrintedJob> jobs = NewJobs(before, 1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(PageWords(jobs[0]), SheetWords(c.printed, 9, false));
        EXPECT_EQ(form_->PrnNum->Text(), QString::fromLatin1(c.after));
        // Each case prints one job, so the next one looks past it; NewJobs then waits for a total
        // of `before` + 1.
        before += 1;
    }
}

TEST_F(PrintTest, ASheetNumberThatIsNoIntegerStopsBeforeThePrinter) {
    Preview();
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // pointers to controls.
    for (QWidget* button :
         {static_cast<QWidget*>(form_->PrintOutBtn), static_cast<QWidget*>(form_->BitBtn2)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        boxes_.boxes.clear();
        form_->PrnNum->SetText(QStringLiteral("abc"));
        Click(button);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        // The message quotes the field as it was typed, and the text stays in the field, so the
        // user can mend it.
        EXPECT_EQ(boxes_.boxes[0].text, "'abc' は整数ではありません.");
        EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("abc"));
    }
    // Asked after both presses and once the service calls have ended, so a job that came late
    // would be counted too.
    EXPECT_EQ(SettledJobs().size(), 0u) << "nothing is printed";
}

TEST_F(PrintTest, ACountChosenAfterAPreviewPrintsThePreviewedSheetWhole) {
    Preview(3);
    ASSERT_EQ(form_->State().ProblemCount, 18);
    // Both expectations are taken before another count is pressed, so they hold the 18 problems
    // whatever that press does to the state.
    const Words problems = SheetWords(1, 18, false);
    const Words answers = SheetWords(1, 18, true);
    // Item 0 asks for nine problems, but no preview follows. The print must keep to the sheet last
    // previewed and not cut it to the new count.
    Click(form_->QPattern->Items()[0]);
    Click(form_->BitBtn2);
    const std::vector<PrintedJob> jobs = NewJobs(0, 2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(PageWords(jobs[0]), problems) << "the 18 problems previewed";
    EXPECT_EQ(PageWords(jobs[1]), answers);
}

TEST_F(PrintTest, AFailedPreviewLeavesTheButtonsPrintingTheLastGoodSheet) {
    Preview();
    const Words previewed = SheetWords(1, 9, false);
    // With 0 and 1 as the upper bounds there are two different problems, 0 + 0 and 0 + 1, too few
    // for a sheet of nine, so the preview ends in the warning.
    form_->PreI2->SetText(QStringLiteral("0"));
    form_->BackI2->SetText(QStringLiteral("1"));
    Click(form_->PreViewBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u) << "the shortfall warning";
    boxes_.boxes.clear();
    // The buttons must still work after the warning, and must print the sheet saved in `previewed`
    // above.
    Click(form_->PrintOutBtn);
    const std::vector<PrintedJob> jobs = NewJobs(0, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(PageWords(jobs[0]), previewed) << "not the two problems of the failed preview";
}

TEST_F(PrintTest, AFailureWhileDrawingLeavesNoJobOpenAndNoneInTheQueue) {
    Preview();
    form_->State().Table[5].SecondText = "q5";
    for (QWidget* button :
         {static_cast<QWidget*>(form_->PrintOutBtn), static_cast<QWidget*>(form_->BitBtn2)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        boxes_.boxes.clear();
        // The text "q5" of the fifth problem cannot be read as a number, so drawing fails partway
        // down the page. With the answer button this happens on the problem sheet, before any
        // answers are drawn.
        Click(button);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].text, "'q5' は整数ではありません.");
        EXPECT_FALSE(Printer().Printing());
        EXPECT_EQ(form_->State().ShowAnswers, 0);
        // The number is raised by a print that succeeds, so after both failures it is still the 1
        // it started with.
        EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("1"));
    }
    EXPECT_EQ(SettledJobs().size(), 0u) << "no half-drawn page is printed";
    // The printer is not left stuck: the mended sheet prints.
    form_->State().Table[5].SecondText = IntToStr(form_->State().Table[5].Second);
    // The text was rebuilt from the number in the same slot, which the test had left alone, so the
    // sheet is whole again.
    Click(form_->PrintOutBtn);
    // This is still the box of the last failed press, as the list was not cleared since; the good
    // print has added none.
    EXPECT_TRUE(boxes_.boxes.size() == 1u);
    EXPECT_EQ(NewJobs(0, 1).size(), 1u);
}

TEST_F(PrintTest, ALandscapePrinterSettingStillPrintsPortrait) {
    Preview();
    // The orientation is set straight on the printer that the setup shares with the window,
    // without the dialog, as a setting left over from elsewhere would be.
    form_->PrinterSetup().Device().setPageOrientation(QPageLayout::Landscape);
    Click(form_->PrintOutBtn);
    const std::vector<PrintedJob> jobs = NewJobs(0, 1);
    ASSERT_EQ(jobs.size(), 1u);
    ExpectOnePortraitPage(jobs[0]);
}

TEST_F(PrintTest, AQueueGoneOrRefusingAfterStartUpIsNoValidPrinter) {
    struct Case {
        const char* name;
        // What happens to the queue between the first print and the presses that must fail, as a
        // member function called on the running service.
        void (PrintService::*change)();
    };
    const Case cases[] = {
        {"refusing jobs", &PrintService::RejectJobs},
        {"deleted", &PrintService::DeleteQueue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over with its own service, since a queue that is deleted or refuses
        // jobs could not take the first print of the next case. The job count begins at zero again
        // with it.
        Start(PrintService::Kind::WithQueue);
        Preview();
        Click(form_->PrintOutBtn);  // the printer is made on the queue
        // This print must succeed first: the case is about a queue that was good when the printer
        // was made and has changed since.
        ASSERT_EQ(NewJobs(0, 1).size(), 1u);
        ASSERT_EQ(form_->PrnNum->Text(), QStringLiteral("2"));
        ((*service_).*c.change)();
        for (QWidget* button :
             {static_cast<QWidget*>(form_->PrintOutBtn), static_cast<QWidget*>(form_->BitBtn2)}) {
            boxes_.boxes.clear();
            Click(button);
            ASSERT_EQ(boxes_.boxes.size(), 1u);
            EXPECT_EQ(boxes_.boxes[0].text, "選択したプリンタは有効ではありません.");
            EXPECT_FALSE(Printer().Printing());
            // The good print raised the number from 1 to 2, and the refused presses must leave it
            // there, in the field as in the state.
            EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("2"));
            EXPECT_EQ(form_->State().PrintNo, 2);
        }
    }
}

TEST_F(PrintTest, WithoutAnyPrinterThereIsNoDefaultPrinter) {
    Start(PrintService::Kind::NoQueue);
    Preview();
    form_->PrnNum->SetText(QStringLiteral("4"));
    for (QWidget* button :
         {static_cast<QWidget*>(form_->PrintOutBtn), static_cast<QWidget*>(form_->BitBtn2)}) {
        boxes_.boxes.clear();
        Click(button);
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        EXPECT_EQ(boxes_.boxes[0].text, "デフォルト プリンタが存在しません.");
        EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("4"));
        EXPECT_FALSE(Printer().Printing());
    }
    // The sheet number is read before the printer is asked anything.
    form_->PrnNum->SetText(QStringLiteral("abc"));
    boxes_.boxes.clear();
    // There is still no printer here, so two errors are possible at once; the box shows which of
    // them is found first.
    Click(form_->PrintOutBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "'abc' は整数ではありません.");
}

TEST_F(PrintTest, TheSetupDialogConfirmsWithOkAndItsCancelChangesNothing) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), U("印刷の設定"));
        // The buttons are found by their role and not by their text, because the text is what is
        // being checked and it changes with the translation.
        QAbstractButton* ok = DialogButton(dialog, QDialogButtonBox::AcceptRole);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK")) << "it confirms; it does not print";
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        EXPECT_EQ(printers->currentText(), QString::fromLatin1(PrintService::kQueueName));
        // A complete other choice, file name included, is made before Cancel, so that there is
        // something for Cancel to throw away.
        Choose(dialog, kPdfEntry, dir.filePath(QStringLiteral("cancelled.pdf")));
        DialogButton(dialog, QDialogButtonBox::RejectRole)->click();
    });
    EXPECT_FALSE(Printer().PrintsToFile());
    Click(form_->PrintOutBtn);
    EXPECT_EQ(NewJobs(0, 1).size(), 1u) << "still printed on the queue";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cancelled.pdf"))));
    // The one job is that of the press above, so neither opening nor cancelling the dialog sent
    // anything.
    EXPECT_EQ(SettledJobs().size(), 1u) << "the dialog itself printed nothing";
}

TEST_F(PrintTest, APdfFileChosenInTheSetupTakesTheProblemAndTheAnswerSheets) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(U("プリント.pdf"));
    const QString answers = dir.filePath(U("プリント_解答.pdf"));
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        Choose(dialog, kPdfEntry, chosen);
        DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    ASSERT_TRUE(Printer().PrintsToFile());
    form_->PrnNum->SetText(QStringLiteral("7"));
    Click(form_->BitBtn2);
    EXPECT_TRUE(boxes_.boxes.empty());
    ASSERT_TRUE(QFileInfo::exists(chosen));
    ASSERT_TRUE(QFileInfo::exists(answers));
    // The page helpers take a job, so the files are dressed up as jobs that the queue does not
    // know, with id 0. The title is filled in by hand here, so ExpectOnePortraitPage proves
    // nothing about it; the bytes of the file are searched for the title instead.
    const PrintedJob problemFile{0, QStringLiteral("Sumivo"), testing::JobState::Completed, chosen};
    const PrintedJob answerFile{0, QStringLiteral("Sumivo"), testing::JobState::Completed, answers};
    for (const PrintedJob& file : {problemFile, answerFile}) {
        ExpectOnePortraitPage(file);
        QFile pdf(file.documentPath);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // Qt writes the title as UTF-16 with a byte-order mark.
        const QByteArray title("/Title (\xfe\xff\0S\0u\0m\0i\0v\0o)", 23);
        // The length is given because the text holds zero bytes and would otherwise end at the
        // first one: 8 bytes up to the bracket, 2 for the mark, 12 for six letters and 1 for the
        // closing bracket make 23.
        EXPECT_TRUE(bytes.contains(title)) << "titled Sumivo";
    }
    EXPECT_EQ(PageWords(problemFile), SheetWords(7, 9, false));
    EXPECT_EQ(PageWords(answerFile), SheetWords(7, 9, true));
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("8"));
    // The answers went to a file of another name in between, and that name must not stay behind as
    // the target.
    EXPECT_EQ(Printer().OutputFileName(), chosen) << "later sheets go to the chosen file again";

    // The problem button writes the chosen file alone, and the queue saw none of it.
    ASSERT_TRUE(QFile::remove(answers));
    Click(form_->PrintOutBtn);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_FALSE(QFileInfo::exists(answers));
    // The file was there already with the number 7, so finding 8 in it shows that it was written
    // anew.
    EXPECT_EQ(PageWords(problemFile), SheetWords(8, 9, false));
    EXPECT_EQ(SettledJobs().size(), 0u);

    // Choosing the queue again sends the next sheet there.
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        Choose(dialog, QString::fromLatin1(PrintService::kQueueName));
        DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    EXPECT_FALSE(Printer().PrintsToFile());
    Click(form_->PrintOutBtn);
    const std::vector<PrintedJob> jobs = NewJobs(0, 1);
    ASSERT_EQ(jobs.size(), 1u);
    // The number rises across a change of target: 7 and 8 went to files, and 9 is the first sheet
    // on the queue.
    EXPECT_EQ(PageWords(jobs[0]), SheetWords(9, 9, false));
}

TEST_F(PrintTest, TheSetupDialogReopensOnTheTargetLastChosen) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("check1"));
    const QString written = chosen + QStringLiteral(".pdf");
    // The name is chosen without an ending, so the target must turn check1 into check1.pdf.
    testing::ChooseInSetup(*form_, kPdfEntry, chosen);
    ASSERT_TRUE(Printer().PrintsToFile());
    // Opened again and confirmed as it stands, twice: still the file, with its name.
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            EXPECT_EQ(printers->currentText(), kPdfEntry);
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), written);
            // Nothing is touched before OK: a dialog that opened on a default of its own would put
            // that default in place of the target here.
            DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
        });
        EXPECT_TRUE(Printer().PrintsToFile());
        // The name came back into the dialog with its ending, and confirming it must not add a
        // second one, as in check1.pdf.pdf.
        EXPECT_EQ(Printer().OutputFileName(), written);
    }
    Click(form_->PrintOutBtn);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(SettledJobs().size(), 0u) << "nothing went to the queue";

    // The queue chosen again: the dialog reopens on it.
    testing::ChooseInSetup(*form_, QString::fromLatin1(PrintService::kQueueName));
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        EXPECT_EQ(printers->currentText(), QString::fromLatin1(PrintService::kQueueName));
        DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    EXPECT_FALSE(Printer().PrintsToFile());
}

TEST_F(PrintTest, TheWindowShowsWhereThePrintsGoWithoutADialog) {
    // Where each print button prints, as its tooltip and its accessible description say it.
    const auto expectTarget = [&](const QString& where) {
        for (QWidget* button :
             {static_cast<QWidget*>(form_->PrintOutBtn), static_cast<QWidget*>(form_->BitBtn2)}) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->accessibleDescription(), U("印刷先: ") + where);
            // Only the end is compared, which leaves the tooltip its own first line; the target
            // stands on a line below it.
            EXPECT_TRUE(button->toolTip().endsWith(U("\n印刷先: ") + where))
                << button->toolTip().toStdString();
        }
    };
    expectTarget(U("プリンタ「デフォルト プリンタ」"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Sumivex")) << "until a target is chosen";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(U("かだい.pdf"));
    testing::ChooseInSetup(*form_, kPdfEntry, file);
    const QString toFile = U("PDF ファイル「") + QDir::toNativeSeparators(file) + U("」");
    expectTarget(toFile);
    EXPECT_EQ(form_->windowTitle(), U("Sumivex - 印刷先: ") + toFile);

    // A queue with the paper chosen for it; a cancelled dialog changes nothing.
    testing::ChooseInSetup(*form_, QString::fromLatin1(PrintService::kQueueName));
    // The page is read from the target after the queue was confirmed in the dialog, which fills it
    // in. The paper's name comes from there and is not written out, since it depends on what the
    // queue offers.
    const QString toQueue = U("プリンタ「") + QString::fromLatin1(PrintService::kQueueName) +
                            U("」・") + Printer().Target().Page->pageSize().name();
    expectTarget(toQueue);
    EXPECT_EQ(form_->windowTitle(), U("Sumivex - 印刷先: ") + toQueue);
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        Choose(dialog, kPdfEntry, file);
        DialogButton(dialog, QDialogButtonBox::RejectRole)->click();
    });
    // The tooltips still name the queue although the PDF entry and a file had been picked before
    // Cancel.
    expectTarget(toQueue);

    // The caption's first part is the caller's; the target follows it.
    form_->SetCaption(U("Sumivex - 4年.sumivex"));
    EXPECT_EQ(form_->windowTitle(), U("Sumivex - 4年.sumivex - 印刷先: ") + toQueue);
}

TEST_F(PrintTest, TheWindowAsksBeforeReplacingPdfFilesNamingThoseThatExist) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("kadai.pdf"));
    const QString answers = dir.filePath(U("kadai_解答.pdf"));
    testing::ChooseInSetup(*form_, kPdfEntry, chosen);
    form_->PrnNum->SetText(QStringLiteral("7"));
    Click(form_->PrintOutBtn);
    EXPECT_TRUE(boxes_.questions.empty()) << "nothing to replace yet";
    ASSERT_TRUE(QFileInfo::exists(chosen));
    const PrintedJob problemFile{0, QStringLiteral("Sumivo"), testing::JobState::Completed, chosen};
    EXPECT_EQ(PageWords(problemFile), SheetWords(7, 9, false));

    // The cases share the files and the sheet number and must run in this order. The third meets
    // no answer file yet, so it asks about one file although it prints a pair, and writes the
    // answer file that the fourth is then asked about.
    struct Case {
        const char* name;
        bool withAnswers;
        bool answer;
        std::string question;
        const char* number;  // the sheet number afterwards
    };
    const std::string one = "PDF ファイル「" + QDir::toNativeSeparators(chosen).toStdString() +
                            "」はすでにあります。置き換えますか?";
    const std::string both = "PDF ファイル「" + QDir::toNativeSeparators(chosen).toStdString() +
                             "」と「" + QDir::toNativeSeparators(answers).toStdString() +
                             "」はすでにあります。置き換えますか?";
    const Case cases[] = {
        {"one file, kept", false, false, one, "8"},
        {"one file, replaced", false, true, one, "9"},
        {"the problem file of a pair, replaced", true, true, one, "10"},
        {"both of the pair, kept", true, false, both, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.questions.clear();
        boxes_.answer = c.answer;
        // Read before the press, because a replaced file shows the number from before it was
        // raised.
        const QString number = form_->PrnNum->Text();
        // The cast on one branch gives both branches a common type.
        Click(c.withAnswers ? static_cast<QWidget*>(form_->BitBtn2) : form_->PrintOutBtn);
        ASSERT_EQ(boxes_.questions.size(), 1u);
        EXPECT_EQ(boxes_.questions[0].text, c.question);
        EXPECT_TRUE(boxes_.boxes.empty());
        EXPECT_EQ(form_->PrnNum->Text(), QString::fromLatin1(c.number));
        // Kept: the file still shows the number it was written with; replaced: this one.
        const int shown = c.answer ? number.toInt() : QString::fromLatin1(c.number).toInt() - 1;
        // Traced through the cases: the first keeps the file with 7 (8 - 1), the second writes 8,
        // the third writes 9, and the last keeps that 9 (10 - 1).
        EXPECT_EQ(PageWords(problemFile), SheetWords(shown, 9, false));
    }
    EXPECT_EQ(SettledJobs().size(), 0u);
}

TEST_F(PrintTest, AFailureWhileDrawingIntoAPdfFileLeavesNoHalfDrawnFile) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("sheet.pdf"));
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        Choose(dialog, kPdfEntry, chosen);
        DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    // The very first operand is no number, so the failure comes after the print has begun but
    // before a single problem is complete.
    form_->State().Table[1].FirstText = "q";
    Click(form_->PrintOutBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_FALSE(Printer().Printing());
}

// A PDF print that cannot be written whole, as on a full disk, says so with the file and the
// reason once it has ended on the printer's print thread, leaves no file of either sheet, and
// keeps the sheet's number.
TEST_F(PrintTest, APdfPrintThatCannotBeWrittenIsToldAndLeavesNoFile) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("sheet.pdf"));
    testing::ChooseInSetup(*form_, kPdfEntry, chosen);
    form_->PrnNum->SetText(QStringLiteral("7"));
    {
        // The limit holds to the end of this block and a sheet's PDF is larger than its 1024
        // bytes, so writing breaks off partway. The block must close before the second press,
        // which needs the room.
        const testing::FileSizeLimit full(1024);
        Click(form_->BitBtn2);
    }
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].kind, "error");
    // The expected text is put together by the program's own functions, so what is fixed here is
    // which file is named and for what reason, not the wording around them.
    EXPECT_EQ(boxes_.boxes[0].text,
              ErrorBoxText(PdfNotWrittenMessage(chosen, U("ファイルの大きさの上限を超えます"))));
    // Hidden entries are listed too, so that a temporary file under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "nothing half-written is left";
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("7"));
    EXPECT_FALSE(Printer().Printing());
    // And the next print, with room again, writes both sheets.
    Click(form_->BitBtn2);
    // The list was not cleared, so one box means that the second print added none.
    EXPECT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(U("sheet_解答.pdf"))));
}

TEST_F(PrintTest, TheSetupDialogIsRefusedWhileAJobIsHandedOver) {
    Preview();
    // The timer is tied to this object, so if the test ends early the click is dropped with it and
    // does not reach a window that has gone.
    QObject context;
    // A zero timer cannot fire until events are handled, which happens inside Click after the
    // print button was pressed. The press on the setup button therefore falls into the running
    // print.
    QTimer::singleShot(0, &context, [&] { QTest::mouseClick(form_->btnSetPrn, Qt::LeftButton); });
    Click(form_->PrintOutBtn);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "現在印刷中です.");
    // The refusal must not disturb the running print, whose job still arrives.
    EXPECT_EQ(NewJobs(0, 1).size(), 1u);
}

TEST_F(PrintTest, QtsOwnTextsAreJapaneseOnceTheTranslationIsLoaded) {
    ASSERT_TRUE(InstallJapaneseTranslation(*qApp));
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        QAbstractButton* cancel = DialogButton(dialog, QDialogButtonBox::RejectRole);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), U("キャンセル"));
        EXPECT_EQ(DialogButton(dialog, QDialogButtonBox::AcceptRole)->text(), QStringLiteral("OK"));
    });
    // The translators belong to the application and would outlive this test, so later tests would
    // meet Japanese button texts. The search returns a list of its own, so deleting the objects
    // while walking through it is sound.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST_F(PrintTest, ThePrintedSheetsLookAsTheyShould) {
    // Three-digit additions with a ones carry, the sheets saved as pictures for the README.
    RandSeed(20261218);
    for (EditField* field : {form_->PreH1, form_->BackH1}) field->SetText(QStringLiteral("1"));
    for (EditField* field :
         {form_->PreH2, form_->PreJ2, form_->PreI2, form_->BackH2, form_->BackJ2, form_->BackI2})
        field->SetText(QStringLiteral("9"));
    // The choice of a carry in the ones place; the last loop of the test checks that each problem
    // has one.
    form_->KuriI->SetItemIndex(0);
    Click(form_->QPattern->Items()[1]);
    Click(form_->PreViewBtn);
    ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
    Click(form_->BitBtn2);
    const std::vector<PrintedJob> jobs = NewJobs(0, 2);
    ASSERT_EQ(jobs.size(), 2u);
    const char* names[] = {"printed-problems.png", "printed-answers.png"};
    for (size_t i = 0; i < 2; ++i) {
        const QImage page = PdfReader(jobs[i].documentPath).RenderPage(1, 60);
        ASSERT_FALSE(page.isNull());
        // A white A4 page with ink on it.
        EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 297.0 / 210.0, 0.02);
        // Counts the pixels in the darker half of the grey scale from 0 to 255, which leaves out
        // the pale edges of smoothed letters. An empty white page gives 0 and fails.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 500);
        // The names follow the order of the jobs, problems first and answers second.
        ASSERT_TRUE(page.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QLatin1String(names[i])));
    }
    for (int k = 1; k <= 12; ++k) {
        const ProblemSlot& slot = form_->State().Table[k];
        // A carry means that the last digits add up to 10 or more: 157 + 268 has 7 + 8 = 15.
        EXPECT_GE(slot.First % 10 + slot.Second % 10, 10) << "problem " << k << " carries";
    }
}

TEST_F(PrintTest, TheAnswerJobGoesOutAsOneCopyWhateverTheCopiesChosen) {
    struct Case {
        int copies;         // chosen in the setup dialog
        int problemCopies;  // of the problem job, of either button
        int answerCopies;   // of the answer job
    };
    // The second case goes back from three copies to one, which shows that the earlier choice does
    // not stick.
    const Case cases[] = {{3, 3, 1}, {1, 1, 1}};
    Preview();
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
            auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
            ASSERT_NE(copies, nullptr);
            copies->setValue(c.copies);
            DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
        });
        const int number = form_->State().PrintNo;
        form_->PrnNum->SetText(QString::number(number));
        Click(form_->BitBtn2);
        EXPECT_TRUE(boxes_.boxes.empty());
        std::vector<PrintedJob> jobs = NewJobs(before, 2);
        ASSERT_EQ(jobs.size(), 2u);
        for (const PrintedJob& job : jobs) EXPECT_EQ(job.title, QStringLiteral("Sumivo"));
        // Copies are a property of the job and not repeated pages, so they are asked of the
        // service, while the document is still compared as a single page.
        EXPECT_EQ(service_->JobCopies(jobs[0].id), c.problemCopies);
        EXPECT_EQ(service_->JobCopies(jobs[1].id), c.answerCopies);
        EXPECT_EQ(PageWords(jobs[0]), SheetWords(number, 9, false));
        EXPECT_EQ(PageWords(jobs[1]), SheetWords(number, 9, true));
        // Two jobs and, in the first case, four printed sheets of paper still count as one sheet
        // number.
        EXPECT_EQ(form_->PrnNum->Text(), QString::number(number + 1)) << "raised once";
        // The problem button prints the copies chosen.
        Click(form_->PrintOutBtn);
        // Skips the pair the answer button has just made and takes the third job of this turn.
        jobs = NewJobs(before + 2, 1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(service_->JobCopies(jobs[0].id), c.problemCopies);
        before += 3;
    }
}

// Counts the paint events of the object it watches.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the watched object, which must still paint itself.
        return false;
    }
};

TEST_F(PrintTest, AStoppedPrintServiceNeitherFreezesTheWindowNorPrintsLater) {
    Preview();
    form_->PrnNum->SetText(QStringLiteral("5"));
    service_->Freeze();
    // What the window does while the press waits: a timer's ticks, each asking for a repaint.
    PaintCounter counter;
    form_->PaintBox1->installEventFilter(&counter);
    int ticks = 0;
    QTimer tick;
    tick.setInterval(20);
    // The counter serves as the context of the connection; it is declared before the timer and so
    // outlives it.
    QObject::connect(&tick, &QTimer::timeout, &counter, [&] {
        ++ticks;
        form_->PaintBox1->update();
    });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    // Click returns once the print has ended, here because it is given up. Its wait handles
    // events, and that is when the ticks and repaints come.
    Click(form_->PrintOutBtn);
    const auto took = std::chrono::milliseconds(clock.elapsed());
    tick.stop();
    form_->PaintBox1->removeEventFilter(&counter);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "印刷サービスが応答しません.");
    EXPECT_LT(took, kPrintServiceBound + 2s) << "the press ends within the bound";
    // At one tick in 20 ms, more than 20 ticks take over 0.4 s of handled events; a window blocked
    // by the service would hardly reach one.
    EXPECT_GT(ticks, 20) << "the window went on with its events";
    // Fewer paints than ticks are asked for, because Qt may merge several update requests into one
    // paint event.
    EXPECT_GT(counter.paints, 10) << "the pane was repainted";
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("5"));
    EXPECT_FALSE(Printer().Printing());
    // The service going on afterwards prints nothing of the press given up; the next press
    // prints.
    service_->Thaw();
    // The thawed service can now answer calls that were already given up, so the queue is read
    // after those have ended.
    EXPECT_EQ(SettledJobs().size(), 0u) << "nothing printed behind the user's back";
    boxes_.boxes.clear();
    Click(form_->PrintOutBtn);
    EXPECT_TRUE(boxes_.boxes.empty());
    const std::vector<PrintedJob> jobs = NewJobs(0, 1);
    ASSERT_EQ(jobs.size(), 1u);
    // The press that was given up did not use up its number, so this sheet is still 5.
    EXPECT_EQ(PageWords(jobs[0]), SheetWords(5, 9, false));
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("6"));
}

TEST_F(PrintTest, AnAnswerFileThatCannotBeWrittenIsToldAndTheNumberStays) {
    Preview();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Typed without its ending; the answer file's name is taken by a directory, and an earlier
    // problem file stands under the problem file's name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(U("sheet_解答.pdf")));
    const QString problems = dir.filePath(QStringLiteral("sheet.pdf"));
    const QByteArray earlier = "an earlier sheet";
    {
        // The block closes the file, so that its bytes are on disk before the print comes.
        QFile old(problems);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(earlier), earlier.size());
    }
    WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        Choose(dialog, kPdfEntry, dir.filePath(QStringLiteral("sheet")));
        DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    EXPECT_EQ(Printer().OutputFileName(), problems);
    form_->PrnNum->SetText(QStringLiteral("7"));
    Click(form_->BitBtn2);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, ErrorBoxText(PdfNotWrittenMessage(
                                        dir.filePath(U("sheet_解答.pdf")), U("フォルダーです"))));
    EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("7"));
    QFile kept(problems);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The problem sheet by itself could have been written; the two files stand or fall together,
    // so the failure of the answers must leave the old problem file byte for byte.
    EXPECT_EQ(kept.readAll(), earlier) << "the earlier problem file is as it was";
    EXPECT_TRUE(QFileInfo(dir.filePath(U("sheet_解答.pdf"))).isDir());
    // The two entries are the earlier problem file and the directory that was in the way.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
        2)
        << "nothing half-written";
}

TEST(AnswerFileNameTest, PutsTheMarkBeforeThePdfEnding) {
    struct Case {
        const char* chosen;
        const char* answer;
    };
    // The ending counts in either case and keeps its spelling, but only at the very end of the
    // name: in a.pdf.txt the mark goes after .txt. A name without the ending gets the mark at its
    // end and no ending is added.
    const Case cases[] = {
        {"/tmp/sheet.pdf", "/tmp/sheet_解答.pdf"},
        {"/tmp/sheet.PDF", "/tmp/sheet_解答.PDF"},
        {"/tmp/sheet", "/tmp/sheet_解答"},
        {"/tmp/a.pdf.txt", "/tmp/a.pdf.txt_解答"},
        {"/tmp/プリント.pdf", "/tmp/プリント_解答.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(AnswerFileName(U(c.chosen)), U(c.answer));
    }
}

}  // namespace
}  // namespace sumivex
