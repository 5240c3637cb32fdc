// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/print_service.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <vector>

#include "tests/support/pdf_reader.h"

namespace sumivex::testing {
namespace {

using namespace std::chrono_literals;

const QString kQueue = QString::fromLatin1(PrintService::kQueueName);

// Printer pixels at QPrinter::HighResolution, per point.
constexpr double kPixelsPerPoint = 1200.0 / 72.0;
// The queue's printable area on A4 starts 18 points from the left and 36 from the top.
constexpr double kLeftMarginPt = 18;
constexpr double kTopMarginPt = 36;

// Prints one page through `printer` as the job `title`, with `text` at (x, y) printer pixels
// (a base line) when it is not empty; returns whether QPainter::begin and end succeeded.
struct JobResult {
    bool begun = false;
    bool ended = false;
};
JobResult PrintPage(QPrinter& printer, const QString& title, const QString& text = {}, int x = 1200,
                    int y = 1200) {
    printer.setDocName(title);
    QPainter painter;
    JobResult result;
    result.begun = painter.begin(&printer);
    if (!result.begun) return result;
    if (!text.isEmpty()) {
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 12));
        painter.drawText(x, y, text);
    }
    result.ended = painter.end();
    return result;
}

// Whether a running process has `text` in its command line.
bool SomeProcessRunsWith(const QByteArray& text) {
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QFile cmdline(processes.next() + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text)) return true;
    }
    return false;
}

TEST(JobStateTest, OnlyCanceledAbortedAndCompletedAreFinal) {
    struct Case {
        JobState state;
        bool final;
        const char* name;
    };
    const Case cases[] = {
        {JobState::Pending, false, "pending"},       {JobState::Held, false, "held"},
        {JobState::Processing, false, "processing"}, {JobState::Stopped, false, "stopped"},
        {JobState::Canceled, true, "canceled"},      {JobState::Aborted, true, "aborted"},
        {JobState::Completed, true, "completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsFinal(c.state), c.final);
        EXPECT_STREQ(JobStateName(c.state), c.name);
    }
}

TEST(PrintServiceTest, ListensOnItsOwnSocketAndIsTheProcessesServer) {
    PrintService service;
    const QFileInfo socket(service.SocketPath());
    EXPECT_TRUE(socket.exists());
    EXPECT_FALSE(service.SocketPath().startsWith(QStringLiteral("/run/")));
    EXPECT_FALSE(service.SocketPath().startsWith(QStringLiteral("/var/")));
    EXPECT_EQ(qEnvironmentVariable("CUPS_SERVER"), service.SocketPath());
    EXPECT_EQ(service.ClientEnvironment().value(QStringLiteral("CUPS_SERVER")),
              service.SocketPath());
    EXPECT_FALSE(service.ClientEnvironment().contains(QStringLiteral("PRINTER")));
    // Its configuration, spool and logs are all in the socket's directory.
    const QDir dir = socket.dir();
    for (const char* name : {"cupsd.conf", "cups-files.conf", "spool", "log/error_log"})
        EXPECT_TRUE(dir.exists(QString::fromLatin1(name))) << name;
}

TEST(PrintServiceTest, ItsQueueIsTheDefaultPrinterWithA4Paper) {
    PrintService service;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(info.printerName(), kQueue);
    EXPECT_EQ(QPrinterInfo::availablePrinterNames(), QStringList{kQueue});
    EXPECT_EQ(info.state(), QPrinter::Idle);
    EXPECT_EQ(info.defaultPageSize().id(), QPageSize::A4);
    QList<QPageSize::PageSizeId> sizes;
    for (const QPageSize& size : info.supportedPageSizes()) sizes << size.id();
    EXPECT_EQ(sizes, (QList<QPageSize::PageSizeId>{QPageSize::A4, QPageSize::Letter}));

    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(printer.printerName(), kQueue);
    EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    // The printable area in printer pixels: A4 less the queue's margins (18 pt left and right,
    // 36 pt top and bottom).
    EXPECT_EQ(printer.resolution(), 1200);
    EXPECT_EQ(printer.width(), 9317);
    EXPECT_EQ(printer.height(), 12833);
}

TEST(PrintServiceTest, AQueueOfOnePaperOffersItWithItsPrintableArea) {
    struct Case {
        testing::QueuePaper paper;
        QPageSize::PageSizeId id;
        QMarginsF margins;  // left, top, right, bottom, in points
    };
    const Case cases[] = {
        {{"Letter", 612, 792, 18, 36, 594, 756}, QPageSize::Letter, {18, 36, 18, 36}},
        {{"B4", 729, 1032, 12, 24, 717, 1020}, QPageSize::JisB4, {12, 12, 12, 24}},
        {{"A5", 420, 595, 0, 0, 420, 595}, QPageSize::A5, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper.name);
        PrintService service(c.paper);
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        ASSERT_EQ(info.printerName(), kQueue);
        EXPECT_EQ(info.defaultPageSize().id(), c.id);
        ASSERT_EQ(info.supportedPageSizes().size(), 1);
        // Qt starts a printer on a paper of its own; on the queue's paper its printable area
        // is the description's.
        QPrinter printer(QPrinter::HighResolution);
        ASSERT_TRUE(printer.setPageSize(info.defaultPageSize()));
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.id);
        EXPECT_EQ(printer.pageLayout().minimumMargins(), c.margins);
    }
}

TEST(PrintServiceTest, AJobKeepsItsTitleAndItsOnePortraitA4Page) {
    PrintService service;
    QPrinter printer(QPrinter::HighResolution);
    const int x = 2400;
    const int y = 3600;
    const JobResult result =
        PrintPage(printer, QStringLiteral("Sumivo"), QStringLiteral("Hissan"), x, y);
    ASSERT_TRUE(result.begun);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);

    const std::vector<PrintedJob> jobs = service.WaitForJobs(1, 10s);
    ASSERT_EQ(jobs.size(), 1u) << service.ErrorLog().toStdString();
    EXPECT_EQ(jobs[0].title, QStringLiteral("Sumivo"));
    EXPECT_EQ(jobs[0].state, JobState::Completed) << JobStateName(jobs[0].state);
    ASSERT_FALSE(jobs[0].documentPath.isEmpty());

    const PdfReader document(jobs[0].documentPath);
    const std::vector<PdfPage> pages = document.Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 595.28, 0.5);
    EXPECT_NEAR(pages[0].height, 841.89, 0.5);
    EXPECT_EQ(pages[0].rotation, 0);

    const std::vector<PdfWord> words = document.Words();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, QStringLiteral("Hissan"));
    // Printer pixels count from the printable area's corner, points from the paper's.
    EXPECT_NEAR(words[0].xMin, kLeftMarginPt + x / kPixelsPerPoint, 1.5);
    const double baseLine = kTopMarginPt + y / kPixelsPerPoint;
    EXPECT_LT(words[0].yMin, baseLine);
    EXPECT_GT(words[0].yMax, baseLine - 2);
}

TEST(PrintServiceTest, JobsKeepTheirOrder) {
    PrintService service;
    QPrinter printer(QPrinter::HighResolution);
    const QString titles[] = {QStringLiteral("first"), QStringLiteral("second"),
                              QStringLiteral("third")};
    for (const QString& title : titles) {
        const JobResult result = PrintPage(printer, title, QStringLiteral("page-") + title);
        ASSERT_TRUE(result.begun && result.ended) << title.toStdString();
    }

    const std::vector<PrintedJob> jobs = service.WaitForJobs(3, 10s);
    ASSERT_EQ(jobs.size(), 3u) << service.ErrorLog().toStdString();
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_GT(jobs[i].id, jobs[i - 1].id);
        }
        EXPECT_EQ(jobs[i].title, titles[i]);
        EXPECT_EQ(jobs[i].state, JobState::Completed);
        EXPECT_EQ(PdfReader(jobs[i].documentPath).PageTexts(1),
                  QStringList{QStringLiteral("page-") + titles[i]});
    }
}

TEST(PrintServiceTest, AnEmptyPageJobReachesTheServer) {
    PrintService service;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("empty"));
    QElapsedTimer timer;
    QPainter painter;
    timer.start();
    ASSERT_TRUE(painter.begin(&printer));
    // QPainter::end returns once the server has taken the job.
    ASSERT_TRUE(painter.end());
    const qint64 elapsedUs = timer.nsecsElapsed() / 1000;
    RecordProperty("begin_to_accepted_us", static_cast<int>(elapsedUs));

    const std::vector<PrintedJob> jobs = service.Jobs();
    ASSERT_EQ(jobs.size(), 1u) << "listed as soon as QPainter::end returns";
    EXPECT_EQ(jobs[0].title, QStringLiteral("empty"));
    ASSERT_FALSE(jobs[0].documentPath.isEmpty());
    EXPECT_EQ(PdfReader(jobs[0].documentPath).Pages().size(), 1u);
    EXPECT_TRUE(PdfReader(jobs[0].documentPath).Words().empty());
}

// What Qt reports when the queue goes wrong, which the printing code turns into messages.
// Qt's CUPS engine spools the whole job to a file and submits it inside QPainter::end, without
// looking at the answer: on a queue that rejects jobs, or one deleted after the QPrinter was
// made, begin and end both succeed, printerState() is Idle afterwards and the job silently
// vanishes (the server logs "server-error-not-accepting-jobs" for the rejection). Only a
// QPrinter made while there is no queue at all notices: it falls back to PDF output with no
// file name, and QPainter::begin fails.
TEST(PrintServiceTest, ARejectingQueueLosesTheJobWithoutAnError) {
    PrintService service;
    QPrinter madeBefore(QPrinter::HighResolution);
    service.RejectJobs();
    QPrinter madeAfter(QPrinter::HighResolution);
    for (QPrinter* printer : {&madeBefore, &madeAfter}) {
        SCOPED_TRACE(printer == &madeBefore ? "made before" : "made after");
        EXPECT_EQ(printer->printerName(), kQueue);
        const JobResult result = PrintPage(*printer, QStringLiteral("Sumivo"), QStringLiteral("x"));
        EXPECT_TRUE(result.begun);
        EXPECT_TRUE(result.ended);
        EXPECT_EQ(printer->printerState(), QPrinter::Idle);
    }
    EXPECT_TRUE(service.Jobs().empty());
    EXPECT_TRUE(service.ErrorLog().contains(QStringLiteral("server-error-not-accepting-jobs")));
    // Qt still offers the queue as the default printer, idle.
    EXPECT_EQ(QPrinterInfo::defaultPrinter().printerName(), kQueue);
    EXPECT_EQ(QPrinterInfo::defaultPrinter().state(), QPrinter::Idle);
}

TEST(PrintServiceTest, ADeletedQueueIsGoneAndLosesTheJobsOfOlderPrinters) {
    PrintService service;
    QPrinter madeBefore(QPrinter::HighResolution);
    service.DeleteQueue();

    EXPECT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
    EXPECT_TRUE(QPrinterInfo::defaultPrinter().isNull());

    EXPECT_EQ(madeBefore.printerName(), kQueue);
    const JobResult before = PrintPage(madeBefore, QStringLiteral("Sumivo"), QStringLiteral("x"));
    EXPECT_TRUE(before.begun);
    EXPECT_TRUE(before.ended);
    EXPECT_EQ(madeBefore.printerState(), QPrinter::Idle);

    QPrinter madeAfter(QPrinter::HighResolution);
    EXPECT_TRUE(madeAfter.printerName().isEmpty());
    EXPECT_EQ(madeAfter.outputFormat(), QPrinter::PdfFormat);
    EXPECT_FALSE(PrintPage(madeAfter, QStringLiteral("Sumivo")).begun);
    EXPECT_TRUE(service.Jobs().empty());
}

TEST(PrintServiceTest, AQueueDeletedDuringAJobLosesIt) {
    PrintService service;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Sumivo"));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.drawText(100, 100, QStringLiteral("x"));
    service.DeleteQueue();
    EXPECT_TRUE(painter.end());
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);
    EXPECT_TRUE(service.Jobs().empty());
}

TEST(PrintServiceTest, AStoppedQueueKeepsTheJobPending) {
    PrintService service;
    service.StopQueue();
    // Qt reports a stopped queue as a printer in error.
    EXPECT_EQ(QPrinterInfo::defaultPrinter().state(), QPrinter::Error);

    QPrinter printer(QPrinter::HighResolution);
    const JobResult result = PrintPage(printer, QStringLiteral("Sumivo"), QStringLiteral("x"));
    EXPECT_TRUE(result.begun);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);

    // Waiting gives up after its time-out and hands back the job as it stands.
    const std::vector<PrintedJob> jobs = service.WaitForJobs(1, 200ms);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, QStringLiteral("Sumivo"));
    EXPECT_EQ(jobs[0].state, JobState::Pending) << JobStateName(jobs[0].state);
    EXPECT_FALSE(jobs[0].documentPath.isEmpty()) << "the document waits in the spool";
}

TEST(PrintServiceTest, AServerWithoutQueueOffersNoPrinter) {
    PrintService service(PrintService::Kind::NoQueue);
    EXPECT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    EXPECT_TRUE(QPrinterInfo::defaultPrinter().isNull());
    EXPECT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty());

    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(printer.outputFileName().isEmpty());
    EXPECT_FALSE(PrintPage(printer, QStringLiteral("Sumivo")).begun);
    EXPECT_TRUE(service.Jobs().empty());
}

// A print service and lp, run as a child process of the test, that prints PDF files of one
// page to it.
class PrintServiceLpTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A PDF file of one page that shows `text`; empty when it cannot be written.
    QString OnePage(const QString& text) {
        const QString file = dir_.filePath(text + QStringLiteral(".pdf"));
        QPdfWriter writer(file);
        QPainter painter;
        if (!painter.begin(&writer)) return QString();
        painter.drawText(100, 100, text);
        return painter.end() ? file : QString();
    }

    // Runs lp with `arguments` as a client of the service and tells whether it succeeded.
    ::testing::AssertionResult RunLp(const QStringList& arguments) {
        QProcess lp;
        lp.setProcessEnvironment(service_.ClientEnvironment());
        lp.start(QStringLiteral(SUMIVEX_LP_PATH), arguments);
        if (!lp.waitForFinished(30000)) return ::testing::AssertionFailure() << "lp did not finish";
        if (lp.exitCode() != 0)
            return ::testing::AssertionFailure() << lp.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }

    PrintService service_;
    QTemporaryDir dir_;
};

TEST_F(PrintServiceLpTest, AChildProcessPrintsToTheServer) {
    const QString file = OnePage(QStringLiteral("child"));
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(RunLp({QStringLiteral("-t"), QStringLiteral("from a child"), file}));

    const std::vector<PrintedJob> jobs = service_.WaitForJobs(1, 10s);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, QStringLiteral("from a child"));
    EXPECT_EQ(PdfReader(jobs[0].documentPath).PageTexts(1), QStringList{QStringLiteral("child")});
}

TEST_F(PrintServiceLpTest, AJobTellsTheCopiesItWasGiven) {
    const QString file = OnePage(QStringLiteral("copies"));
    ASSERT_FALSE(file.isEmpty());
    for (const char* copies : {"1", "3"})
        ASSERT_TRUE(RunLp({QStringLiteral("-n"), QLatin1String(copies), file}));
    const std::vector<PrintedJob> jobs = service_.WaitForJobs(2, 10s);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(service_.JobCopies(jobs[0].id), 1);
    EXPECT_EQ(service_.JobCopies(jobs[1].id), 3);
    EXPECT_EQ(service_.JobCopies(jobs[1].id + 1), 0) << "no such job";
}

TEST(PrintServiceTest, AFrozenServerTakesARequestButAnswersOnlyOnceThawed) {
    PrintService service;
    service.Freeze();
    // A request of a child process waits; it is answered once the server goes on.
    QProcess lpstat;
    lpstat.setProcessEnvironment(service.ClientEnvironment());
    lpstat.start(
        QStringLiteral(SUMIVEX_LP_PATH).replace(QStringLiteral("/lp"), QStringLiteral("/lpstat")),
        {QStringLiteral("-d")});
    ASSERT_TRUE(lpstat.waitForStarted(10000));
    EXPECT_FALSE(lpstat.waitForFinished(500)) << "no answer while frozen";
    service.Thaw();
    ASSERT_TRUE(lpstat.waitForFinished(30000));
    EXPECT_EQ(lpstat.exitCode(), 0);
    EXPECT_TRUE(lpstat.readAllStandardOutput().contains(PrintService::kQueueName));
}

TEST(PrintServiceTest, TheNewestOfTwoServersTakesTheJobs) {
    PrintService older;
    PrintService newer;
    EXPECT_NE(QFileInfo(older.SocketPath()).path(), QFileInfo(newer.SocketPath()).path());
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_TRUE(PrintPage(printer, QStringLiteral("Sumivo")).ended);
    EXPECT_EQ(newer.WaitForJobs(1, 10s).size(), 1u);
    EXPECT_TRUE(older.Jobs().empty());
}

TEST(PrintServiceTest, EndingStopsTheServerAndRemovesItsDirectory) {
    for (const PrintService::Kind kind :
         {PrintService::Kind::WithQueue, PrintService::Kind::NoQueue}) {
        auto service = std::make_unique<PrintService>(kind);
        const QString dir = QFileInfo(service->SocketPath()).path();
        const QByteArray config = QFile::encodeName(dir + QStringLiteral("/cupsd.conf"));
        ASSERT_TRUE(SomeProcessRunsWith(config));
        service.reset();
        EXPECT_FALSE(SomeProcessRunsWith(config));
        EXPECT_FALSE(QFileInfo::exists(dir));
        // The process still points at the dead socket, never at the system's server.
        EXPECT_EQ(qEnvironmentVariable("CUPS_SERVER"), dir + QStringLiteral("/cups.sock"));
        EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    }
}

}  // namespace
}  // namespace sumivex::testing
