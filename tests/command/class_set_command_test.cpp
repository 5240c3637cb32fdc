// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself printing class sets from the command line, without a display, onto PDF
// files and a private print service.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "src/generation/sheet_recipe.h"
#include "src/printing/class_set_press.h"
#include "src/printing/cups_client.h"
#include "src/printing/printer.h"
#include "src/printing/stop_signals.h"
#include "src/settings/settings_file.h"
#include "src/text/utf8.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/print_service.h"
#include "tests/support/program_run.h"
#include "tests/support/set_pages.h"
#include "tests/support/sheet_rules.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::PrintedJob;
using testing::PrintService;
using testing::Ran;
using testing::ReadSetPages;
using testing::SetPage;

// Additions of up to two digits, nine a sheet, from sheet number 5.
WindowSettings Additions() {
    WindowSettings settings;
    settings.Place(DigitPlace::I) = {{0, 9}, {0, 9}, CarryMode::Mixed};
    settings.Place(DigitPlace::J) = {{1, 9}, {1, 9}, CarryMode::Mixed};
    settings.count = 9;
    settings.sheetNumber = 5;
    return settings;
}

// The program run with no window system, printing to a private print service, with a
// settings file and a folder for its PDF files.
class ClassSetCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(files_.isValid());
        ASSERT_TRUE(home_.isValid());
        service_ = std::make_unique<PrintService>();
        settingsFile_ = files_.filePath(QStringLiteral("additions.sumivex"));
        WriteSettingsFile(settingsFile_, Additions());
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = service_->ClientEnvironment();
        testing::RemoveDisplay(env);
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        return env;
    }

    Ran Run(const QStringList& arguments, const std::function<void()>& inChild = {}) const {
        return testing::RunProgram(QStringLiteral(SUMIVEX_PROGRAM), arguments, Environment(), 60000,
                                   inChild);
    }

    QString File(const char* name) const { return files_.filePath(U(name)); }
    // The files of the folder besides the settings file, hidden ones (a temporary left behind)
    // and broken links too.
    QStringList Written() const {
        QStringList names =
            QDir(files_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("additions.sumivex"));
        names.removeAll(QStringLiteral("last.sumivex"));
        return names;
    }
    std::vector<PrintedJob> LiveJobs() const {
        std::vector<PrintedJob> live;
        for (const PrintedJob& job : service_->Jobs())
            if (job.state != testing::JobState::Canceled) live.push_back(job);
        return live;
    }

    // Checks the pages of a set as in the window's tests.
    static void ExpectSet(const std::vector<SetPage>& pages, const std::vector<SetPage>& answers,
                          int32_t first, size_t sheets) {
        const SheetRecipe recipe = RecipeOf(Additions());
        ASSERT_EQ(pages.size(), sheets);
        std::set<std::vector<testing::PageProblem>> distinct;
        for (size_t k = 0; k < sheets; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(pages[k].number, first + static_cast<int32_t>(k));
            EXPECT_EQ(pages[k].problems.size(), 9u);
            for (const testing::PageProblem& p : pages[k].problems)
                EXPECT_EQ(testing::BrokenRule(recipe, p.first, p.second), "");
            distinct.insert(pages[k].problems);
            if (answers.empty()) continue;
            ASSERT_EQ(answers.size(), sheets);
            testing::ExpectAnswerPage(answers[k], pages[k]);
        }
        EXPECT_EQ(distinct.size(), sheets) << "no two sheets the same";
    }

    QTemporaryDir files_;
    QTemporaryDir home_;
    std::unique_ptr<PrintService> service_;
    QString settingsFile_;
};

TEST_F(ClassSetCommandTest, WritesTheSetToPdfFilesAndTellsItInOneLine) {
    const Ran ran =
        Run({QStringLiteral("--sheets"), QStringLiteral("35"), QStringLiteral("--from"),
             QStringLiteral("17"), QStringLiteral("--key"), QStringLiteral("42"),
             QStringLiteral("--answers"), QStringLiteral("--pdf"), File("klasse"), settingsFile_});
    ASSERT_TRUE(ran.finished);
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_EQ(ran.err, QString()) << "no progress when standard error is no terminal";
    EXPECT_EQ(ran.out.count(QLatin1Char('\n')), 1) << ran.out.toStdString();
    for (const QString& part : {U("35 枚"), U("No.17～No.51"), U("セットのキー 42"),
                                File("klasse.pdf"), File("klasse_解答.pdf")})
        EXPECT_TRUE(ran.out.contains(part)) << ran.out.toStdString();
    ExpectSet(ReadSetPages(File("klasse.pdf")), ReadSetPages(File("klasse_解答.pdf")), 17, 35);
    EXPECT_TRUE(service_->Jobs().empty());

    // Sheet No.22 alone again, and its answer sheet.
    const Ran again = Run({QStringLiteral("--from"), QStringLiteral("22"),
                           QStringLiteral("--sheets"), QStringLiteral("1"), QStringLiteral("--key"),
                           QStringLiteral("42"), QStringLiteral("--answers"),
                           QStringLiteral("--pdf"), File("again.pdf"), settingsFile_});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(ReadSetPages(File("again.pdf")).at(0), ReadSetPages(File("klasse.pdf")).at(5));
    EXPECT_EQ(ReadSetPages(File("again_解答.pdf")).at(0),
              ReadSetPages(File("klasse_解答.pdf")).at(5));
}

// Every answer sheet of a set says, above its heading, the set's key and its own number, so
// that the teacher's copy tells how to print any pupil's sheet again; the pupils' sheets do not.
TEST_F(ClassSetCommandTest, EachAnswerSheetNamesTheKeyAndItsNumber) {
    const Ran ran =
        Run({QStringLiteral("--sheets"), QStringLiteral("3"), QStringLiteral("--from"),
             QStringLiteral("17"), QStringLiteral("--key"), QStringLiteral("12345678"),
             QStringLiteral("--answers"), QStringLiteral("--pdf"), File("noted"), settingsFile_});
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    const testing::PdfReader problems(File("noted.pdf"));
    const testing::PdfReader answers(File("noted_解答.pdf"));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The note's words, which the full-width space between them parts; "No.17" alone is
        // the note's, the heading's word is "問題No.17".
        const QStringList answerWords = answers.PageTexts(page);
        for (const QString& word : {U("セットのキー"), U("12345678"), U("No.%1").arg(16 + page)})
            EXPECT_TRUE(answerWords.contains(word))
                << word.toStdString() << " in " << answerWords.join(QLatin1Char(' ')).toStdString();
        const QString problemText = problems.PageTexts(page).join(QLatin1Char(' '));
        EXPECT_FALSE(problemText.contains(U("セットのキー"))) << problemText.toStdString();
        EXPECT_TRUE(problemText.contains(U("問題No.%1").arg(16 + page)));
    }
}

TEST_F(ClassSetCommandTest, ANewKeyIsToldAndGivesTheSameTextAgain) {
    const Ran first = Run({QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--pdf"),
                           File("one.pdf"), settingsFile_});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QRegularExpressionMatch key =
        QRegularExpression(U("セットのキー ([0-9]+)")).match(first.out);
    ASSERT_TRUE(key.hasMatch()) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(U("No.5～No.6"))) << "numbered from the file's sheet number";
    EXPECT_FALSE(QFileInfo::exists(File("one_解答.pdf")));
    const Ran second =
        Run({QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--key"),
             key.captured(1), QStringLiteral("--pdf"), File("two.pdf"), settingsFile_});
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(testing::AllText(File("one.pdf")), testing::AllText(File("two.pdf")));
}

TEST_F(ClassSetCommandTest, PrintsTwoJobsToTheDefaultPrinterOrTheQueueNamed) {
    const Ran ran = Run({QStringLiteral("--sheets"), QStringLiteral("3"),
                         QStringLiteral("--answers"), settingsFile_});
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_TRUE(ran.out.contains(QString::fromLatin1(PrintService::kQueueName)))
        << ran.out.toStdString();
    std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 20s);
    ASSERT_EQ(jobs.size(), 2u);
    for (const PrintedJob& job : jobs) {
        EXPECT_EQ(job.title, QStringLiteral("Sumivo"));
        EXPECT_EQ(job.state, testing::JobState::Completed) << "released from the hold";
    }
    ExpectSet(ReadSetPages(jobs[0].documentPath), ReadSetPages(jobs[1].documentPath), 5, 3);

    const Ran named =
        Run({QStringLiteral("--sheets"), QStringLiteral("1"), QStringLiteral("--printer"),
             QString::fromLatin1(PrintService::kQueueName), settingsFile_});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    jobs = service_->WaitForJobs(3, 20s);
    ASSERT_EQ(jobs.size(), 3u);
    ExpectSet(ReadSetPages(jobs[2].documentPath), {}, 5, 1);
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(ClassSetCommandTest, EveryErrorIsToldWithAStatusAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        QString message;  // a part of standard error
    };
    const QString file = settingsFile_;
    const QString pdf = File("out.pdf");
    WindowSettings last = Additions();
    last.sheetNumber = std::numeric_limits<int32_t>::max();
    WriteSettingsFile(File("last.sumivex"), last);
    const Case cases[] = {
        {"no sheets", {"--sheets", "0", file}, 2, U("1 から 200")},
        {"too many sheets", {"--sheets", "201", file}, 2, U("1 から 200")},
        {"sheets not a number", {"--sheets", "3x", file}, 2, U("「3x」")},
        {"negative key", {"--sheets", "2", "--key", "-1", file}, 2, U("--key")},
        {"key too large", {"--sheets", "2", "--key", "18446744073709551616", file}, 2, U("--key")},
        {"number too large", {"--sheets", "2", "--from", "2147483648", file}, 2, U("--from")},
        {"numbers past the largest",
         {"--sheets", "200", "--from", "2147483647", "--pdf", pdf, file},
         2,
         U("No.2147483647 から 200 枚では、プリントの番号が最大の 2147483647 を超えます")},
        {"the file's number and a set past the largest",
         {"--sheets", "200", "--pdf", pdf, File("last.sumivex")},
         2,
         U("No.2147483647 から 200 枚では")},
        {"sheets twice",
         {"--sheets", "3", "--sheets", "5", "--pdf", pdf, file},
         2,
         U("--sheets は 1 回だけ指定できます")},
        {"two files",
         {"--sheets", "1", "--pdf", pdf, "--pdf", File("b.pdf"), file},
         2,
         U("--pdf は 1 回だけ指定できます")},
        {"answers twice",
         {"--sheets", "1", "--answers", "--answers", "--pdf", pdf, file},
         2,
         U("--answers は 1 回だけ")},
        {"file and printer",
         {"--sheets", "2", "--pdf", pdf, "--printer", "x", file},
         2,
         U("一緒に使えません")},
        {"answers alone", {"--answers", "--pdf", pdf}, 2, U("--sheets")},
        {"no settings file",
         {"--sheets", "2", "--pdf", pdf, File("missing.sumivex")},
         1,
         U("missing.sumivex")},
        {"the defaults allow one problem", {"--sheets", "2", "--pdf", pdf}, 1, U("1問")},
        {"a set of 200", {"--sheets", "200", "--pdf", pdf, file}, 0, QString()},
        {"folder missing",
         {"--sheets", "2", "--pdf", File("missing/out.pdf"), file},
         1,
         U("を書き込めません")},
        {"no such printer",
         {"--sheets", "2", "--printer", "no-such-queue", file},
         1,
         U(kPrinterNotValidMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = Run(c.arguments);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, c.status) << ran.err.toStdString();
        if (c.status == 0) {
            // The largest set.
            EXPECT_EQ(ReadSetPages(pdf).size(), 200u);
            QFile::remove(pdf);
            continue;
        }
        EXPECT_TRUE(ran.err.contains(c.message)) << ran.err.toStdString();
        EXPECT_EQ(ran.out, QString());
        EXPECT_TRUE(Written().isEmpty()) << Written().join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_TRUE(service_->Jobs().empty());

    // A queue that refuses jobs, then no printer at all.
    service_->RejectJobs();
    const Ran refused = Run({QStringLiteral("--sheets"), QStringLiteral("2"), settingsFile_});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(U(kPrinterNotValidMessage))) << refused.err.toStdString();
    EXPECT_TRUE(LiveJobs().empty());
    service_ = std::make_unique<PrintService>(PrintService::Kind::NoQueue);
    const Ran none = Run({QStringLiteral("--sheets"), QStringLiteral("2"), settingsFile_});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(U(kNoDefaultPrinterMessage))) << none.err.toStdString();
    EXPECT_TRUE(service_->Jobs().empty());
}

// The summary is the only record of a set's key: when it cannot be written, the files stay as
// they are and complete, and the summary and the reason go to standard error, with status 1.
// Each child starts with SIGPIPE at its default, as from a shell, whatever this test ignores.
TEST_F(ClassSetCommandTest, ASummaryThatCannotBeWrittenIsToldWithStatusOne) {
    int closedPipe[2];
    ASSERT_EQ(pipe(closedPipe), 0);
    close(closedPipe[0]);
    const int reader = closedPipe[1];
    struct Case {
        const char* name;
        std::function<void()> output;  // sets up the child's standard output
        const char* reason;
    };
    const Case cases[] = {
        {"standard output closed", [] { close(STDOUT_FILENO); }, "閉じています"},
        {"a full device",
         [] {
             const int full = open("/dev/full", O_WRONLY);
             dup2(full, STDOUT_FILENO);
             close(full);
         },
         "書き込む先に空きがありません"},
        {"a pipe nobody reads", [reader] { dup2(reader, STDOUT_FILENO); },
         "読み手のいないパイプです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = File("told.pdf");
        const Ran ran =
            Run({QStringLiteral("--sheets"), QStringLiteral("3"), QStringLiteral("--key"),
                 QStringLiteral("77"), QStringLiteral("--answers"), QStringLiteral("--pdf"), pdf,
                 settingsFile_},
                [&c] {
                    signal(SIGPIPE, SIG_DFL);
                    c.output();
                });
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, 1) << ran.err.toStdString();
        EXPECT_TRUE(ran.out.isEmpty());
        for (const QString& part :
             {U("sumivex: プリントはできましたが、結果を標準出力に書き込めません (%1): ")
                  .arg(U(c.reason)),
              U("3 枚 (No.5～No.7)、解答付き、セットのキー 77: "), pdf, File("told_解答.pdf")})
            EXPECT_TRUE(ran.err.contains(part)) << ran.err.toStdString();
        ExpectSet(ReadSetPages(pdf), ReadSetPages(File("told_解答.pdf")), 5, 3);
        QFile::remove(pdf);
        QFile::remove(File("told_解答.pdf"));
    }
    close(reader);
    EXPECT_TRUE(Written().isEmpty()) << Written().join(QLatin1Char(' ')).toStdString();
}

// Every fault of a file in the way leaves the earlier pair of that name exactly as it was and
// nothing new beside it, and names the file and the reason; a full disk is a file size limit
// on the child, under which a write fails with EFBIG.
TEST_F(ClassSetCommandTest, AFileThatCannotBeWrittenLeavesTheEarlierFilesAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(const QDir&)> inTheWay;  // puts something in the folder first
        const char* pdf;                            // --pdf, in the folder
        std::function<void()> inChild;
        const char* message;  // a part of standard error, after the file's name
        const char* entries;  // the folder afterwards
    };
    const Case cases[] = {
        {"a full disk",
         {},
         "kadai",
         [] { testing::LimitFileSize(4096); },
         "を書き込めません (ファイルの大きさの上限を超えます)",
         "kadai.pdf kadai_解答.pdf"},
        {"the answer file's name taken by a folder",
         [](const QDir& dir) {
             ASSERT_TRUE(QFile::remove(dir.filePath(U("kadai_解答.pdf"))));
             ASSERT_TRUE(dir.mkdir(U("kadai_解答.pdf")));
         },
         "kadai",
         {},
         "kadai_解答.pdf」を書き込めません (フォルダーです)",
         "kadai.pdf kadai_解答.pdf"},
        {"a name ending in a slash",
         [](const QDir& dir) { ASSERT_TRUE(dir.mkdir(U("out"))); },
         "out/",
         {},
         "out/」を書き込めません (名前が「/」で終わり、フォルダーを指しています)",
         "kadai.pdf kadai_解答.pdf out"},
        {"a link to a device",
         [](const QDir& dir) {
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(U("dev.pdf"))));
         },
         "dev.pdf",
         {},
         "dev.pdf」を書き込めません (通常のファイルではありません (デバイスなど))",
         "dev.pdf kadai.pdf kadai_解答.pdf"},
        {"a link to a folder",
         [](const QDir& dir) {
             ASSERT_TRUE(dir.mkdir(U("out")));
             ASSERT_TRUE(QFile::link(dir.filePath(U("out")), dir.filePath(U("to-out.pdf"))));
         },
         "to-out.pdf",
         {},
         "to-out.pdf」を書き込めません (フォルダーです)",
         "kadai.pdf kadai_解答.pdf out to-out.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        testing::WriteFile(dir.filePath(U("kadai.pdf")), "the earlier problems");
        testing::WriteFile(dir.filePath(U("kadai_解答.pdf")), "the earlier answers");
        if (c.inTheWay) c.inTheWay(dir);
        const QString pdf = dir.filePath(U(c.pdf));
        const Ran ran =
            Run({QStringLiteral("--sheets"), QStringLiteral("3"), QStringLiteral("--answers"),
                 QStringLiteral("--pdf"), pdf, settingsFile_},
                c.inChild);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, 1) << ran.err.toStdString();
        EXPECT_TRUE(ran.err.startsWith(U("sumivex: PDF ファイル「") + folder.path()))
            << ran.err.toStdString();
        EXPECT_TRUE(ran.err.contains(U(c.message))) << ran.err.toStdString();
        EXPECT_EQ(ran.out, QString());
        EXPECT_EQ(testing::FileContents(dir.filePath(U("kadai.pdf"))), "the earlier problems");
        if (QFileInfo(dir.filePath(U("kadai_解答.pdf"))).isFile()) {
            EXPECT_EQ(testing::FileContents(dir.filePath(U("kadai_解答.pdf"))),
                      "the earlier answers");
        }
        EXPECT_EQ(
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name)
                .join(QLatin1Char(' ')),
            U(c.entries));
    }
    EXPECT_TRUE(service_->Jobs().empty());

    // A link to a regular file stays a link, and the file it leads to is replaced.
    testing::WriteFile(File("real.pdf"), "the earlier sheet");
    ASSERT_TRUE(QFile::link(File("real.pdf"), File("link.pdf")));
    const Ran linked = Run({QStringLiteral("--sheets"), QStringLiteral("2"),
                            QStringLiteral("--pdf"), File("link.pdf"), settingsFile_});
    EXPECT_EQ(linked.status, 0) << linked.err.toStdString();
    EXPECT_TRUE(QFileInfo(File("link.pdf")).isSymLink());
    ExpectSet(ReadSetPages(File("real.pdf")), {}, 5, 2);
    EXPECT_EQ(Written(), (QStringList{U("link.pdf"), U("real.pdf")}));
}

// Without a font that can draw the sheet's characters (an empty fontconfig configuration),
// nothing is printed or written, and the message says which fonts to install.
TEST_F(ClassSetCommandTest, WithoutFontsForTheSheetNothingIsPrinted) {
    testing::WriteFile(home_.filePath(QStringLiteral("empty.conf")),
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig></fontconfig>\n");
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), home_.filePath(QStringLiteral("empty.conf")));
    for (const QStringList& target :
         {QStringList{QStringLiteral("--answers"), QStringLiteral("--pdf"), File("kadai")},
          QStringList{QStringLiteral("--printer"),
                      QString::fromLatin1(PrintService::kQueueName)}}) {
        SCOPED_TRACE(target.join(QLatin1Char(' ')).toStdString());
        const Ran ran = testing::RunProgram(
            QStringLiteral(SUMIVEX_PROGRAM),
            QStringList{QStringLiteral("--sheets"), QStringLiteral("2"), settingsFile_} + target,
            env, 60000);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, 1) << ran.err.toStdString();
        for (const char* part :
             {"sumivex: プリントの文字を表示できるフォントがありません (表示できない文字: ",
              "0123456789", "sudo apt install fonts-ipafont-mincho fonts-ipafont-gothic"})
            EXPECT_TRUE(ran.err.contains(U(part))) << ran.err.toStdString();
        EXPECT_EQ(ran.out, QString());
    }
    EXPECT_TRUE(Written().isEmpty()) << Written().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(service_->Jobs().empty());
}

// A set stopped by a signal while the queue holds its first job ends with status 1 and takes
// back every job it handed over, so that nothing is left for the queue to print later. The
// print service is frozen the moment the held job shows, so that the set is still handing
// over its second job when the signal comes; a try that comes too late (the set out already)
// is tried again.
TEST_F(ClassSetCommandTest, ASignalTakesBackTheJobsTheQueueHolds) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        bool caught = false;
        for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
            const std::vector<PrintedJob> before = service_->Jobs();
            const int last = before.empty() ? 0 : before.back().id;
            QProcess child;
            child.setProcessEnvironment(Environment());
            child.start(QStringLiteral(SUMIVEX_PROGRAM),
                        {QStringLiteral("--sheets"), QStringLiteral("200"),
                         QStringLiteral("--answers"), settingsFile_});
            ASSERT_TRUE(child.waitForStarted());
            ASSERT_TRUE(testing::WaitUntilCatching(child.processId(), signal, 30000));
            bool held = false;
            while (!held && child.state() == QProcess::Running) {
                for (const PrintedJob& job : service_->Jobs())
                    held = held || (job.id > last && job.state == testing::JobState::Held);
            }
            if (held) service_->Freeze();
            kill(static_cast<pid_t>(child.processId()), signal);
            if (held) service_->Thaw();
            ASSERT_TRUE(child.waitForFinished(60000));
            const QString err = QString::fromLocal8Bit(child.readAllStandardError());
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 1) << err.toStdString();
            EXPECT_TRUE(child.readAllStandardOutput().isEmpty() ||
                        err.contains(U("プリントはその前に済んでいます")));
            if (!held || !err.contains(U(kStoppedBySignalMessage))) continue;
            caught = true;
            std::vector<PrintedJob> jobs =
                service_->WaitForJobs(static_cast<int>(before.size()) + 1, 20s);
            for (const PrintedJob& job : jobs) {
                if (job.id <= last) continue;
                EXPECT_EQ(job.state, testing::JobState::Canceled)
                    << job.id << " " << testing::JobStateName(job.state);
            }
        }
        EXPECT_TRUE(caught) << "the held jobs were never caught";
    }
    const auto all = static_cast<int>(service_->Jobs().size());
    for (const PrintedJob& job : service_->WaitForJobs(all, 20s))
        EXPECT_TRUE(testing::IsFinal(job.state))
            << job.id << " " << testing::JobStateName(job.state);
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(ClassSetCommandTest, TheShortfallOfTheChoicesIsToldWithTheSheetsTheyAllow) {
    WindowSettings few;
    few.Place(DigitPlace::I) = {{6, 9}, {9, 9}, CarryMode::Required};
    WriteSettingsFile(settingsFile_, few);
    const Ran ran = Run({QStringLiteral("--sheets"), QStringLiteral("30"), QStringLiteral("--pdf"),
                         File("few.pdf"), settingsFile_});
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.err.contains(U("24枚まで"))) << ran.err.toStdString();
    EXPECT_TRUE(Written().isEmpty());
}

}  // namespace
}  // namespace sumivex
