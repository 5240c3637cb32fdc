// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on its own, on a private print service: what each failure of a job tells, and
// what it leaves in the queue and on disk.
#include "src/printing/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/sheet_state.h"
#include "src/printing/cups_client.h"
#include "src/printing/page_margins.h"
#include "src/printing/print_press.h"
#include "src/rendering/sheet_layout.h"
#include "src/text/utf8.h"
#include "src/ui/printer_setup_dialog.h"
#include "tests/support/fake_choices.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::FakeChoices;
using testing::PdfReader;
using testing::PrintedJob;
using testing::PrintService;

// The clearance kept inside a queue's printable area, in points.
constexpr double kClearance = kClearanceMm * 72 / 25.4;

// A sheet of nine additions, as a generation leaves it.
SheetState NineProblems() {
    SheetState state;
    state.ProblemCount = 9;
    state.SheetReady = 1;
    for (int k = 1; k <= 9; ++k) {
        ProblemSlot& slot = state.Table[k];
        slot.First = 10 + k;
        slot.Second = k;
        slot.FirstText = IntToStr(slot.First);
        slot.SecondText = IntToStr(slot.Second);
    }
    return state;
}

// Waits, up to a bound, until no call to the print service runs any more, those given up
// included: from then on nothing more of a press can reach the queue.
bool CallsEnded() {
    return QTest::qWaitFor([] { return PrintServiceCallsRunning() == 0; },
                           static_cast<int>((kPrintServiceBound * 3).count()));
}

// One job as a print press makes it, with `during` run while its page is open; returns the
// error's message, empty when the job was accepted.
std::string PrintOneJob(TPrinter& printer, SheetState& state,
                        const std::function<void()>& during = {}) {
    const FakeChoices choices;
    try {
        printer.SetOrientation(PrinterOrientation::Portrait);
        const int h = printer.PageHeight();
        const int w = printer.PageWidth();
        printer.SetTitle(QStringLiteral("Sumivo"));
        printer.BeginDoc();
        MakePrint(printer.Canvas(), w, h, choices, state);
        if (during) during();
        printer.EndDoc();
    } catch (const std::exception& error) {
        printer.Abort();
        return error.what();
    }
    return {};
}

class PrinterTest : public ::testing::Test {
  protected:
    void Start(PrintService::Kind kind) {
        printer_.reset();
        service_ = std::make_unique<PrintService>(kind);
        printer_ = std::make_unique<TPrinter>();
    }

    void TearDown() override {
        if (service_) service_->Thaw();
        EXPECT_TRUE(CallsEnded());
        printer_.reset();
        service_.reset();
    }

    std::unique_ptr<PrintService> service_;
    std::unique_ptr<TPrinter> printer_;
    SheetState state_ = NineProblems();
};

TEST_F(PrinterTest, AQueueThatTakesTheJobListsItAsOnePortraitPage) {
    Start(PrintService::Kind::WithQueue);
    EXPECT_EQ(PrintOneJob(*printer_, state_), "");
    EXPECT_FALSE(printer_->Printing());
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(1, 10s);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, QStringLiteral("Sumivo"));
    EXPECT_EQ(service_->JobCopies(jobs[0].id), 1);
    const auto pages = PdfReader(jobs[0].documentPath).Pages();
    ASSERT_EQ(pages.size(), 1u);
    // The queue's A4 paper, its printable area laid out at 300 dpi.
    EXPECT_NEAR(pages[0].width, 595, 1);
    EXPECT_NEAR(pages[0].height, 842, 1);
    const QRect area = printer_->PageLayout().paintRectPixels(TPrinter::kResolution);
    EXPECT_EQ(printer_->PageWidth(), area.width());
    EXPECT_EQ(printer_->PageHeight(), area.height());
    // 18 points of margin left and right, 36 at the top and the bottom, as the queue says, and
    // the clearance inside them.
    EXPECT_NEAR(area.width(), (595 - 2 * std::ceil(18 + kClearance)) * 300 / 72.0, 2);
    EXPECT_NEAR(area.height(), (842 - 2 * std::ceil(36 + kClearance)) * 300 / 72.0, 2);
}

TEST_F(PrinterTest, APageIsLaidOutTheClearanceInsideTheMarginsOfTheQueueOrOfTheSetup) {
    struct Case {
        const char* name;
        testing::QueuePaper paper;  // the queue's one paper with its printable area
        enum class Setup { None, AsOffered, Chosen } setup;
        QMarginsF expected;  // left, top, right, bottom, in points, before the clearance
    };
    const double mm10 = 10 * 72 / 25.4;
    const Case cases[] = {
        {"hardware margins",
         {"A4", 595, 842, 18, 36, 577, 806},
         Case::Setup::None,
         {18, 36, 18, 36}},
        {"none declared: the whole paper",
         {"A4", 595, 842, 0, 0, 595, 842},
         Case::Setup::None,
         {0, 0, 0, 0}},
        {"10 mm, not rounded to points",
         {"A4", 595, 842, mm10, mm10, 595 - mm10, 842 - mm10},
         Case::Setup::None,
         {mm10, mm10, mm10, mm10}},
        {"an inkjet's B5 of 518 x 727 pt with 47 pt at the foot",
         {"B5", 518, 727, 9, 47, 509, 718},
         Case::Setup::None,
         {9, 9, 9, 47}},
        {"hardware margins, through the setup",
         {"A4", 595, 842, 18, 36, 577, 806},
         Case::Setup::AsOffered,
         {18, 36, 18, 36}},
        {"10 mm, through the setup",
         {"A4", 595, 842, mm10, mm10, 595 - mm10, 842 - mm10},
         Case::Setup::AsOffered,
         {mm10, mm10, mm10, mm10}},
        {"the inkjet's B5, through the setup",
         {"B5", 518, 727, 9, 47, 509, 718},
         Case::Setup::AsOffered,
         {9, 9, 9, 47}},
        {"margins chosen in the setup",
         {"A4", 595, 842, 0, 0, 595, 842},
         Case::Setup::Chosen,
         {30, 40, 20, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer_.reset();
        service_.reset();
        service_ = std::make_unique<PrintService>(c.paper);
        printer_ = std::make_unique<TPrinter>();
        if (c.setup != Case::Setup::None) {
            PrinterSetupDialog setup(*printer_, nullptr);
            if (c.setup == Case::Setup::Chosen) {
                ASSERT_TRUE(setup.Device().setPageMargins(c.expected, QPageLayout::Point));
            }
            setup.TakeSetup();
        }
        EXPECT_EQ(PrintOneJob(*printer_, state_), "");
        const QPageLayout page = printer_->PageLayout();
        // Each margin the queue's (to the hundredth of a millimetre the service gives) and the
        // clearance, widened to the next whole point: never less.
        const auto whole = [](double margin) { return std::ceil(margin + kClearance - 0.03); };
        const QMarginsF expected(whole(c.expected.left()), whole(c.expected.top()),
                                 whole(c.expected.right()), whole(c.expected.bottom()));
        const QMarginsF margins = page.margins(QPageLayout::Point);
        if (c.setup == Case::Setup::None) {
            EXPECT_EQ(margins, expected);
        } else {
            // Through the setup Qt's margins serve where wider, as Qt reads them for its paper
            // nearest the queue's (B5 a point off on each side).
            const double got[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
            const double least[] = {expected.left(), expected.top(), expected.right(),
                                    expected.bottom()};
            for (int edge = 0; edge < 4; ++edge) {
                EXPECT_GE(got[edge], least[edge]) << edge;
                EXPECT_LE(got[edge], least[edge] + 1) << edge;
            }
        }
        // Its printable area at 300 dpi, to the pixel its edges are rounded to.
        const double width = c.paper.width - margins.left() - margins.right();
        const double height = c.paper.height - margins.top() - margins.bottom();
        EXPECT_NEAR(printer_->PageWidth(), width * TPrinter::kResolution / 72.0, 2);
        EXPECT_NEAR(printer_->PageHeight(), height * TPrinter::kResolution / 72.0, 2);
        // On the queue's paper, to the point, not on Qt's paper of that name.
        const std::vector<PrintedJob> jobs = service_->WaitForJobs(1, 10s);
        ASSERT_EQ(jobs.size(), 1u);
        const auto pages = PdfReader(jobs[0].documentPath).Pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, c.paper.width, 0.5);
        EXPECT_NEAR(pages[0].height, c.paper.height, 0.5);
    }
}

TEST_F(PrinterTest, AQueueThatDeclaresNoPaperPrintsOnTheSystemsPaperInsideSafeMargins) {
    struct Case {
        const char* papersize;  // libpaper's setting
        double width;           // the paper in points
        double height;
    };
    const Case cases[] = {{"a4", 595.3, 841.9}, {"letter", 612, 792}};
    const QByteArray before = qgetenv("PAPERSIZE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.papersize);
        qputenv("PAPERSIZE", c.papersize);
        Start(PrintService::Kind::RawQueue);
        EXPECT_EQ(PrintOneJob(*printer_, state_), "");
        const std::vector<PrintedJob> jobs = service_->WaitForJobs(1, 10s);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].state, testing::JobState::Completed);
        const auto pages = PdfReader(jobs[0].documentPath).Pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, c.width, 0.5);
        EXPECT_NEAR(pages[0].height, c.height, 0.5);
        const QMarginsF margins = printer_->PageLayout().margins(QPageLayout::Millimeter);
        EXPECT_GE(margins.left(), 12.7 - 1e-6);
        EXPECT_GE(margins.top(), 12.7 - 1e-6);
        EXPECT_GE(margins.bottom(), 17 - 1e-6);
        EXPECT_NEAR(margins.left(), margins.right(), 1e-6);
    }
    qputenv("PAPERSIZE", before);
    if (before.isEmpty()) qunsetenv("PAPERSIZE");
}

TEST_F(PrinterTest, EveryFailureOfAQueueJobIsToldAndLeavesNoJob) {
    struct Case {
        const char* name;
        PrintService::Kind kind;
        bool printedBefore;  // a job went out before, so the printer has taken up the queue
        std::function<void(PrintService&)> before;  // done before the job starts
        std::function<void(PrintService&)> during;  // done while its page is open
        const char* error;
    };
    const Case cases[] = {
        {"no printer at all", PrintService::Kind::NoQueue, false, {}, {}, kNoDefaultPrinterMessage},
        {"the queue refuses jobs",
         PrintService::Kind::WithQueue,
         false,
         &PrintService::RejectJobs,
         {},
         kPrinterNotValidMessage},
        {"the queue taken up is deleted before the job",
         PrintService::Kind::WithQueue,
         true,
         &PrintService::DeleteQueue,
         {},
         kPrinterNotValidMessage},
        {"the queue is deleted while the page is drawn",
         PrintService::Kind::WithQueue,
         false,
         {},
         &PrintService::DeleteQueue,
         kPrinterNotValidMessage},
        {"the job is refused at the hand-over",
         PrintService::Kind::WithQueue,
         false,
         {},
         &PrintService::RejectJobs,
         kPrinterNotValidMessage},
        {"the service does not answer",
         PrintService::Kind::WithQueue,
         false,
         &PrintService::Freeze,
         {},
         kServiceNoAnswerMessage},
        {"the service stops answering while the page is drawn",
         PrintService::Kind::WithQueue,
         false,
         {},
         &PrintService::Freeze,
         kServiceNoAnswerMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.kind);
        int lastBefore = 0;  // the id of the last job before
        if (c.printedBefore) {
            ASSERT_EQ(PrintOneJob(*printer_, state_), "");
            const std::vector<PrintedJob> jobs = service_->WaitForJobs(1, 10s);
            ASSERT_EQ(jobs.size(), 1u);
            lastBefore = jobs.back().id;
        }
        if (c.before) c.before(*service_);
        QElapsedTimer clock;
        clock.start();
        const std::string error = PrintOneJob(
            *printer_, state_, c.during ? [&] { c.during(*service_); } : std::function<void()>());
        EXPECT_EQ(error, c.error);
        EXPECT_LT(clock.elapsed(), (kPrintServiceBound + 2s).count()) << "within the bound";
        EXPECT_FALSE(printer_->Printing());
        // A service that answers again afterwards prints nothing of the job given up.
        service_->Thaw();
        ASSERT_TRUE(CallsEnded());
        for (const PrintedJob& job : service_->Jobs())
            EXPECT_LE(job.id, lastBefore) << "no job of the failed one";
    }
}

TEST_F(PrinterTest, AJobHoldsSeveralPages) {
    Start(PrintService::Kind::WithQueue);
    const FakeChoices choices;
    printer_->SetOrientation(PrinterOrientation::Portrait);
    PrintJob(*printer_, {SheetPage{false, nullptr, {}}, SheetPage{true, nullptr, {}}},
             printer_->PageWidth(), printer_->PageHeight(), choices, state_);
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(1, 10s);
    ASSERT_EQ(jobs.size(), 1u);
    const PdfReader document(jobs[0].documentPath);
    ASSERT_EQ(document.Pages().size(), 2u);
    // The second page adds the answers' digits to the first one's.
    EXPECT_GT(document.PageTexts(2).size(), document.PageTexts(1).size());
    EXPECT_EQ(state_.ShowAnswers, 0);
}

TEST_F(PrinterTest, ASheetThatCannotBeDrawnOpensNoJob) {
    Start(PrintService::Kind::WithQueue);
    const FakeChoices choices;
    printer_->SetOrientation(PrinterOrientation::Portrait);
    state_.Table[8].SecondText = "q8";
    EXPECT_THROW(PrintJob(*printer_, {SheetPage{true, nullptr, {}}}, printer_->PageWidth(),
                          printer_->PageHeight(), choices, state_),
                 ConvertError);
    EXPECT_FALSE(printer_->Printing());
    EXPECT_EQ(state_.ShowAnswers, 0);
    ASSERT_TRUE(CallsEnded());
    EXPECT_TRUE(service_->Jobs().empty());
}

TEST_F(PrinterTest, EndingAJobThatIsNotOpenFails) {
    Start(PrintService::Kind::WithQueue);
    EXPECT_THROW(printer_->EndDoc(), PrinterError);
    printer_->SetOrientation(PrinterOrientation::Portrait);
    printer_->BeginDoc();
    printer_->Abort();
    EXPECT_THROW(printer_->EndDoc(), PrinterError) << "an aborted job is gone";
    ASSERT_TRUE(CallsEnded());
    EXPECT_TRUE(service_->Jobs().empty());
}

// A second job drawn beside the open one: on the printer's own thread, the same one each time
// and not the caller's, kept for the answer file (one copy to a queue) and delivered with the
// first; while it is open the printer prints and delivers nothing, and it fails as a job does.
TEST_F(PrinterTest, ABesideJobIsDrawnOnThePrintersThreadAndDeliveredWithTheOpenOne) {
    Start(PrintService::Kind::WithQueue);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const FakeChoices choices;
    PrintTarget target;
    target.ToFile = true;
    target.File = dir.filePath(QStringLiteral("pair.pdf"));
    target.Copies = 3;
    printer_->SetTarget(target);
    printer_->SetOrientation(PrinterOrientation::Portrait);
    const int w = printer_->PageWidth();
    const int h = printer_->PageHeight();
    printer_->SetTitle(QStringLiteral("Sumivo"));

    QThread* threads[2] = {nullptr, nullptr};
    for (QThread*& thread : threads)
        printer_->RunBeside([&thread] { thread = QThread::currentThread(); }).Wait();
    EXPECT_NE(threads[0], nullptr);
    EXPECT_NE(threads[0], QThread::currentThread());
    EXPECT_EQ(threads[1], threads[0]);

    printer_->BeginDoc();
    MakePrint(printer_->Canvas(), w, h, choices, state_);
    HeldJob beside;
    std::string refusals;
    SheetState answers = state_;
    printer_
        ->RunBeside([&] {
            printer_->BeginBeside(true);
            try {
                printer_->BeginBeside(true);
                refusals += "opened twice; ";
            } catch (const PrintJobOpenError&) {
            }
            try {
                printer_->Deliver({});
                refusals += "delivered; ";
            } catch (const PrintJobOpenError&) {
            }
            answers.ShowAnswers = 1;
            MakePrint(printer_->BesideCanvas(), w, h, choices, answers);
            printer_->NewBesidePage();
            MakePrint(printer_->BesideCanvas(), w, h, choices, answers);
            beside = printer_->CloseBeside();
        })
        .Wait();
    EXPECT_EQ(refusals, "");
    EXPECT_TRUE(printer_->Printing()) << "the first job is still open";
    const HeldJob first = printer_->CloseDoc();
    EXPECT_FALSE(printer_->Printing());
    EXPECT_EQ(first.File, target.File);
    EXPECT_EQ(first.Job.Copies, 3);
    EXPECT_EQ(beside.File, AnswerFileName(target.File));
    EXPECT_EQ(beside.Job.Copies, 1);
    printer_->Deliver({first, beside});
    ASSERT_EQ(PdfReader(first.File).Pages().size(), 1u);
    const PdfReader answerFile(beside.File);
    ASSERT_EQ(answerFile.Pages().size(), 2u);
    EXPECT_GT(answerFile.PageTexts(2).size(), PdfReader(first.File).PageTexts(1).size())
        << "the answers' digits too";

    // Its failures, each on the printer's thread.
    std::vector<std::string> errors;
    printer_
        ->RunBeside([&] {
            const std::function<void()> calls[] = {
                [&] { printer_->NewBesidePage(); },
                [&] { (void)printer_->CloseBeside(); },
                [&] {
                    printer_->BeginBeside(false);
                    printer_->AbortBeside();
                    (void)printer_->CloseBeside();
                },
            };
            for (const auto& call : calls) {
                try {
                    call();
                    errors.push_back("none");
                } catch (const PrinterNotReadyError&) {
                    errors.push_back("not ready");
                } catch (const PrinterError&) {
                    errors.push_back("printer");
                }
            }
        })
        .Wait();
    EXPECT_EQ(errors, (std::vector<std::string>{"not ready", "printer", "printer"}));
    EXPECT_FALSE(printer_->Printing());
    // An exception that leaves the work reaches the one who waits.
    EXPECT_THROW(printer_->RunBeside([] { throw PrinterError("drawn badly"); }).Wait(),
                 PrinterError);
}

TEST_F(PrinterTest, ABesideJobBeforeThePrinterIsLookedUpIsRefused) {
    Start(PrintService::Kind::WithQueue);
    EXPECT_THROW(printer_->RunBeside([&] { printer_->BeginBeside(true); }).Wait(), PrinterError);
    EXPECT_FALSE(printer_->Printing());
}

// The files of `dir`, by name, directories with a "/" after their name.
QStringList Entries(const QDir& dir) {
    QStringList names;
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        names << entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString());
    return names;
}

TEST_F(PrinterTest, APdfFileIsWrittenWholeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* chosen;      // the file typed in the setup dialog
        const char* directory;   // a directory made beforehand, if any
        bool readOnly;           // the directory of the files cannot be written
        const char* failedFile;  // the file the error names; none when both are written
        const char* reason;      // the reason the error gives
        QStringList left;        // what the directory holds afterwards
    };
    const Case cases[] = {
        {"a name with its ending",
         "sheet.pdf",
         nullptr,
         false,
         nullptr,
         "",
         {U("sheet.pdf"), U("sheet_解答.pdf")}},
        {"a name without an ending gains one",
         "kadai",
         nullptr,
         false,
         nullptr,
         "",
         {U("kadai.pdf"), U("kadai_解答.pdf")}},
        {"a Japanese name without an ending",
         "かだい",
         nullptr,
         false,
         nullptr,
         "",
         {U("かだい.pdf"), U("かだい_解答.pdf")}},
        {"a directory that does not exist",
         "none/sheet.pdf",
         nullptr,
         false,
         "none/sheet.pdf",
         "フォルダーがありません",
         {}},
        {"a name that is a directory",
         "sheet.pdf",
         "sheet.pdf",
         false,
         "sheet.pdf",
         "フォルダーです",
         {U("sheet.pdf/")}},
        // Refused before anything is drawn: the problem file is not written either.
        {"the answer file's name is a directory",
         "sheet.pdf",
         "sheet_解答.pdf",
         false,
         "sheet_解答.pdf",
         "フォルダーです",
         {U("sheet_解答.pdf/")}},
        {"a directory without write permission",
         "sheet.pdf",
         nullptr,
         true,
         "sheet.pdf",
         "書き込みの許可がありません",
         {}},
    };
    Start(PrintService::Kind::WithQueue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permissions do not hold back the superuser.
        if (c.readOnly && geteuid() == 0) continue;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (c.directory != nullptr) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(U(c.directory)));
        }
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        printer_ = std::make_unique<TPrinter>();
        PrinterSetupDialog setup(*printer_, nullptr);
        setup.Device().setOutputFormat(QPrinter::PdfFormat);
        setup.Device().setOutputFileName(dir.filePath(U(c.chosen)));
        setup.TakeSetup();
        ASSERT_TRUE(printer_->PrintsToFile());
        std::string error;
        try {
            PrintPress(*printer_, true, FakeChoices(), state_);
        } catch (const std::exception& e) {
            error = e.what();
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (c.failedFile == nullptr) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error, PdfNotWrittenMessage(dir.filePath(U(c.failedFile)), U(c.reason)));
        }
        EXPECT_EQ(Entries(QDir(dir.path())), c.left) << "nothing half-written is left";
        for (const QString& name : c.left) {
            if (name.endsWith(QLatin1Char('/'))) continue;
            EXPECT_EQ(PdfReader(dir.filePath(name)).Pages().size(), 1u) << name.toStdString();
        }
        EXPECT_FALSE(printer_->Printing());
    }
    ASSERT_TRUE(CallsEnded());
    EXPECT_TRUE(service_->Jobs().empty()) << "a PDF file never reaches the queue";
}

TEST(PdfNotWrittenMessageTest, NamesTheFileShownEscaped) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"/tmp/kadai.pdf", "PDF ファイル「/tmp/kadai.pdf」を書き込めません"},
        {"/tmp/kadai\u202Efdp.pdf", "PDF ファイル「/tmp/kadai\\u202Efdp.pdf」を書き込めません"},
        {"/tmp/a\nb%1.pdf", "PDF ファイル「/tmp/a\\nb%1.pdf」を書き込めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PdfNotWrittenMessage(U(c.file)), c.message);
    }
}

TEST(PdfFileNameTest, AddsThePdfEndingUnlessTheNameEndsInIt) {
    struct Case {
        const char* chosen;
        const char* named;
    };
    const Case cases[] = {
        {"/tmp/kadai", "/tmp/kadai.pdf"},
        {"/tmp/kadai_解答", "/tmp/kadai_解答.pdf"},
        {"/tmp/kadai.pdf", "/tmp/kadai.pdf"},
        {"/tmp/kadai.PDF", "/tmp/kadai.PDF"},
        {"/tmp/kadai.txt", "/tmp/kadai.txt.pdf"},
        {"/tmp/name.v2", "/tmp/name.v2.pdf"},
        {"/tmp/kadai.Pdf", "/tmp/kadai.Pdf"},
        {"/tmp/kadaipdf", "/tmp/kadaipdf.pdf"},
        {"/tmp/kadai.", "/tmp/kadai.pdf"},
        {"/tmp/.hidden", "/tmp/.hidden.pdf"},
        {"/tmp/dir.d/kadai", "/tmp/dir.d/kadai.pdf"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(PdfFileName(U(c.chosen)), U(c.named));
    }
}

}  // namespace
}  // namespace sumivex
