// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Class sets printed by the press onto PDF files and a private print service, read back from
// the files and the documents the service keeps.
#include "src/printing/class_set_press.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "src/generation/class_set.h"
#include "src/generation/set_sheet.h"
#include "src/generation/sheet_recipe.h"
#include "src/printing/cups_client.h"
#include "src/printing/printer.h"
#include "src/rendering/sheet_layout.h"
#include "src/text/utf8.h"
#include "tests/support/fake_choices.h"
#include "tests/support/measured_recording.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"
#include "tests/support/set_pages.h"
#include "tests/support/sheet_rules.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::BrokenRule;
using testing::FakeChoices;
using testing::PageProblem;
using testing::PdfReader;
using testing::PrintedJob;
using testing::PrintService;
using testing::ReadSetPages;
using testing::SetPage;

// Two-digit additions with a carry in the ones, as a settings file holds them.
WindowSettings TwoDigitCarry() {
    WindowSettings settings;
    settings.Place(DigitPlace::I) = {{1, 9}, {1, 9}, CarryMode::Required};
    settings.Place(DigitPlace::J) = {{1, 4}, {1, 4}, CarryMode::None};
    settings.count = 9;
    return settings;
}

// The problems of `sheet` as its problem page must show them.
std::vector<PageProblem> ProblemsOf(const SetSheet& sheet, bool answers) {
    std::vector<PageProblem> problems;
    for (const ProblemSlot& slot : sheet.Problems) {
        PageProblem problem{slot.First, slot.Second, std::nullopt};
        if (answers) problem.answer = slot.First + slot.Second;
        problems.push_back(problem);
    }
    return problems;
}

// A press onto a private print service whose queue is the default printer, with a folder
// for PDF files.
class ClassSetPressTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(PrintService::Kind::WithQueue); }
    void TearDown() override { ResetPrinter(); }

    void Start(PrintService::Kind kind) {
        ResetPrinter();
        service_.reset();
        service_ = std::make_unique<PrintService>(kind);
        ASSERT_TRUE(dir_.isValid());
    }

    SetResult Press(const SetOrder& order, const SetProgress& progress = {}) {
        return PressClassSet(Printer(), RecipeOf(settings_), order, choices_, like_, progress);
    }

    QString File(const char* name) const { return dir_.filePath(U(name)); }
    QStringList Files() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // The jobs of the queue once no call to the print service runs any more.
    std::vector<PrintedJob> SettledJobs() const {
        for (int i = 0; i < 200 && PrintServiceCallsRunning() > 0; ++i)
            std::this_thread::sleep_for(50ms);
        EXPECT_EQ(PrintServiceCallsRunning(), 0);
        return service_->Jobs();
    }

    // The jobs that were not cancelled.
    std::vector<PrintedJob> LiveJobs() const {
        std::vector<PrintedJob> live;
        for (const PrintedJob& job : SettledJobs())
            if (job.state != testing::JobState::Canceled && job.state != testing::JobState::Aborted)
                live.push_back(job);
        return live;
    }

    // Checks the problem pages `problems` and the answer pages `answers` (none when empty)
    // against the set `result` made for `order`.
    void ExpectSetPages(const SetOrder& order, const SetResult& result, const QString& problems,
                        const QString& answers) {
        const SheetRecipe recipe = RecipeOf(settings_);
        ASSERT_EQ(result.Set.sheets.size(), static_cast<size_t>(order.Sheets));
        for (const auto& page : PdfReader(problems).Pages()) EXPECT_LT(page.width, page.height);
        const std::vector<SetPage> pages = ReadSetPages(problems);
        ASSERT_EQ(pages.size(), static_cast<size_t>(order.Sheets));
        std::vector<SetPage> answerPages;
        if (!answers.isEmpty()) {
            answerPages = ReadSetPages(answers);
            ASSERT_EQ(answerPages.size(), pages.size());
        }
        std::set<std::vector<std::pair<int32_t, int32_t>>> distinct;
        for (size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(pages[k].number, order.First + static_cast<int32_t>(k));
            EXPECT_EQ(pages[k].problems, ProblemsOf(result.Set.sheets[k], false));
            ASSERT_EQ(pages[k].problems.size(), 9u);
            std::vector<std::pair<int32_t, int32_t>> pairs;
            for (const PageProblem& problem : pages[k].problems) {
                EXPECT_EQ(BrokenRule(recipe, problem.first, problem.second), "")
                    << problem.first << " + " << problem.second;
                pairs.emplace_back(problem.first, problem.second);
            }
            EXPECT_EQ(std::set(pairs.begin(), pairs.end()).size(), pairs.size()) << "no repeat";
            distinct.insert(pairs);
            if (answers.isEmpty()) continue;
            testing::ExpectAnswerPage(answerPages[k], pages[k]);
        }
        EXPECT_EQ(distinct.size(), pages.size()) << "no two sheets the same";
    }

    WindowSettings settings_ = TwoDigitCarry();
    FakeChoices choices_;
    SheetState like_;
    std::unique_ptr<PrintService> service_;
    QTemporaryDir dir_;
};

struct SetCase {
    int32_t sheets;
    bool answers;
    int32_t first;
};

class ClassSetToPdf : public ClassSetPressTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ClassSetToPdf, WritesOnePageASheetAndTheAnswersOfTheSameSheets) {
    const SetCase c = GetParam();
    Printer().PrintToFile(File("klasse"));
    const SetOrder order{c.first, c.sheets, 987654321012345ULL, c.answers};
    const SheetState before = like_;
    const SetResult result = Press(order);
    ASSERT_EQ(result.outcome, SetResult::Outcome::Printed) << result.Warning;
    EXPECT_EQ(result.Warning, "");
    ExpectSetPages(order, result, File("klasse.pdf"),
                   c.answers ? File("klasse_解答.pdf") : QString());
    EXPECT_EQ(Files().size(), c.answers ? 2u : 1u);
    EXPECT_TRUE(service_->Jobs().empty());
    EXPECT_EQ(like_.PrintNo, before.PrintNo) << "the state handed in is not touched";
    EXPECT_FALSE(Printer().Printing());
}

INSTANTIATE_TEST_SUITE_P(Sets, ClassSetToPdf,
                         ::testing::Values(SetCase{1, false, 1}, SetCase{1, true, 7},
                                           SetCase{2, false, -1}, SetCase{2, true, 100},
                                           SetCase{35, false, 17}, SetCase{35, true, 17}),
                         [](const ::testing::TestParamInfo<SetCase>& param) {
                             return std::to_string(param.param.sheets) + "Sheets" +
                                    (param.param.answers ? "WithAnswers" : "Alone");
                         });

TEST_F(ClassSetPressTest, TheSameKeyGivesTheSameTextAndOneSheetAgain) {
    const SetOrder order{17, 35, 42, true};
    Printer().PrintToFile(File("a"));
    ASSERT_EQ(Press(order).outcome, SetResult::Outcome::Printed);
    Printer().PrintToFile(File("b"));
    ASSERT_EQ(Press(order).outcome, SetResult::Outcome::Printed);
    EXPECT_EQ(testing::AllText(File("a.pdf")), testing::AllText(File("b.pdf")));
    EXPECT_EQ(testing::AllText(File("a_解答.pdf")), testing::AllText(File("b_解答.pdf")));

    // Sheet No.22 alone, for a pupil who lost it: the page the set held.
    Printer().PrintToFile(File("again"));
    ASSERT_EQ(Press({22, 1, 42, true}).outcome, SetResult::Outcome::Printed);
    EXPECT_EQ(ReadSetPages(File("again.pdf")).at(0), ReadSetPages(File("a.pdf")).at(5));
    EXPECT_EQ(ReadSetPages(File("again_解答.pdf")).at(0), ReadSetPages(File("a_解答.pdf")).at(5));

    // Another key, another set.
    Printer().PrintToFile(File("c"));
    ASSERT_EQ(Press({17, 35, 43, false}).outcome, SetResult::Outcome::Printed);
    EXPECT_NE(ReadSetPages(File("c.pdf")), ReadSetPages(File("a.pdf")));
}

TEST_F(ClassSetPressTest, TheKeyIsInTheMetadataOfBothFiles) {
    Printer().PrintToFile(File("meta"));
    ASSERT_EQ(Press({1, 2, 18446744073709551615ULL, true}).outcome, SetResult::Outcome::Printed);
    for (const char* name : {"meta.pdf", "meta_解答.pdf"}) {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Qt writes the creator as UTF-16 text; the key's digits stand in it.
        const QString key = QStringLiteral("18446744073709551615");
        QByteArray utf16;
        for (const QChar c : key) utf16 += QByteArray(1, '\0') + QByteArray(1, c.toLatin1());
        EXPECT_TRUE(bytes.contains(utf16) || bytes.contains(key.toLatin1())) << name;
    }
}

TEST_F(ClassSetPressTest, ToAPrinterTheProblemJobAndThenTheAnswerJobOfOnePageASheet) {
    const SetOrder order{5, 35, 7, true};
    const SetResult result = Press(order);
    ASSERT_EQ(result.outcome, SetResult::Outcome::Printed);
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 20s);
    ASSERT_EQ(jobs.size(), 2u);
    for (const PrintedJob& job : jobs) {
        EXPECT_EQ(job.title, QStringLiteral("Sumivo"));
        EXPECT_EQ(job.state, testing::JobState::Completed) << "released from the hold";
        EXPECT_EQ(service_->JobCopies(job.id), 1);
    }
    ExpectSetPages(order, result, jobs[0].documentPath, jobs[1].documentPath);
    EXPECT_TRUE(Files().isEmpty());
}

// The dark runs along row or column `across` of `image` from `from` to `to` (both included).
int DarkRuns(const QImage& image, bool horizontal, int across, int from, int to) {
    int runs = 0;
    bool dark = false;
    for (int at = from; at <= to; ++at) {
        const bool now =
            qGray(horizontal ? image.pixel(at, across) : image.pixel(across, at)) < 128;
        if (now && !dark) ++runs;
        dark = now;
    }
    return runs;
}

// A dotted line as a sheet's drawing asks for it, in device pixels: along row (or column)
// `across` from `from` up to but not including `to`.
struct DottedLine {
    bool horizontal;
    int across;
    int from;
    int to;
};

// The dotted lines that the calls `drawn` ask for: each side of a dotted rectangle, and each
// dotted line.
std::vector<DottedLine> DottedLines(const std::vector<testing::RecordedCall>& drawn) {
    std::vector<DottedLine> lines;
    for (const testing::RecordedCall& call : drawn) {
        if (call.Pen.Style != PenStyle::Dot || call.Pen.Width != 1) continue;
        if (call.Kind == testing::CallKind::Rectangle) {
            lines.push_back({true, call.Y1, call.X1, call.X2});
            lines.push_back({true, call.Y2 - 1, call.X1, call.X2});
            lines.push_back({false, call.X1, call.Y1, call.Y2});
            lines.push_back({false, call.X2 - 1, call.Y1, call.Y2});
        } else if (call.Kind == testing::CallKind::LineTo && call.Y1 == call.Y2) {
            lines.push_back(
                {true, call.Y1, std::min(call.X1, call.X2), std::max(call.X1, call.X2)});
        } else if (call.Kind == testing::CallKind::LineTo) {
            lines.push_back(
                {false, call.X1, std::min(call.Y1, call.Y2), std::max(call.Y1, call.Y2)});
        }
    }
    return lines;
}

// Every dotted line of every page of a set is on the page as dots a line's length apart: the
// lines of a cell's grid go out together, and the last cell's before the next page begins and
// before the job ends.
TEST_F(ClassSetPressTest, EveryDottedLineOfEverySheetIsDrawnOnItsPage) {
    constexpr int kDpi = TPrinter::kResolution;
    // Dots and gaps of 1/100 inch each: a dot every six pixels at 300 dpi.
    constexpr int kPeriod = 2 * kDpi / 100;
    for (const ProblemStyle style : {ProblemStyle::Column, ProblemStyle::Expression}) {
        SCOPED_TRACE(style == ProblemStyle::Column ? "column" : "expression");
        choices_.Style = style;
        const QString name = style == ProblemStyle::Column ? U("column") : U("expression");
        Printer().PrintToFile(File(name.toUtf8().constData()));
        const SetResult result = Press({1, 3, 11, true});
        ASSERT_EQ(result.outcome, SetResult::Outcome::Printed) << result.Warning;
        const QPageLayout page = Printer().PageLayout();
        const QRect paint = page.paintRectPixels(kDpi);
        const QMarginsF margins = page.margins(QPageLayout::Point);
        const double left = margins.left() * kDpi / 72;
        const double top = margins.top() * kDpi / 72;
        for (const int answers : {0, 1}) {
            const PdfReader reader(File(name.toUtf8().constData()) +
                                   (answers == 1 ? U("_解答.pdf") : U(".pdf")));
            for (size_t k = 0; k < result.Set.sheets.size(); ++k) {
                SCOPED_TRACE(::testing::Message() << (answers ? "answers " : "problems ") << k);
                testing::MeasuredRecording recording(kDpi);
                SheetState state = like_;
                PutOnState(result.Set.sheets[k], state);
                state.ShowAnswers = answers;
                MakePrint(recording, paint.width(), paint.height(), choices_, state);
                const std::vector<DottedLine> lines = DottedLines(recording.Drawn());
                // Eight lines to each of the nine cells of two-digit problems: the outline,
                // two between the three columns and two between the three rows.
                ASSERT_EQ(lines.size(), 9u * 8u);
                const QImage image = reader.RenderPageUnsmoothed(static_cast<int>(k) + 1, kDpi);
                for (const DottedLine& line : lines) {
                    const double offset = line.horizontal ? left : top;
                    const int across =
                        static_cast<int>(line.across + (line.horizontal ? top : left) + 0.5);
                    // Clear of the ends, which may fall on a dot or a gap.
                    const int from = static_cast<int>(line.from + offset) + 2;
                    const int to = static_cast<int>(line.to + offset) - 3;
                    const int dots = (line.to - line.from) / kPeriod;
                    const int runs = DarkRuns(image, line.horizontal, across, from, to);
                    EXPECT_GE(runs, dots - 1) << (line.horizontal ? "row " : "column ")
                                              << line.across << " from " << line.from;
                    EXPECT_LE(runs, dots + 1) << (line.horizontal ? "row " : "column ")
                                              << line.across << " from " << line.from;
                }
            }
        }
    }
}

TEST_F(ClassSetPressTest, TheTargetsAreTheFilesOrTheCallersWordingOfTheQueue) {
    Printer().PrintToFile(File("set"));
    const QString problems = QDir::toNativeSeparators(File("set.pdf"));
    const QString answers = QDir::toNativeSeparators(File("set_解答.pdf"));
    EXPECT_EQ(SetTargets(Printer(), {1, 2, 3, false}, U("キュー")), QStringList{problems});
    EXPECT_EQ(SetTargets(Printer(), {1, 2, 3, true}, U("キュー")),
              (QStringList{problems, answers}));
    Printer().PrintToQueue(QString());
    EXPECT_EQ(SetTargets(Printer(), {1, 2, 3, true}, U("キュー")), QStringList{U("キュー")});
}

// A file or queue name is shown, never applied, and fills no placeholder of the summary.
// New keys have eight digits at most and are not all alike; any 64-bit key still makes a set.
TEST(NewSetKeyTest, NewKeysAreShortAndDiffer) {
    std::set<uint64_t> keys;
    for (int i = 0; i < 200; ++i) {
        const uint64_t key = NewSetKey();
        EXPECT_LE(key, kLargestNewSetKey);
        EXPECT_LE(QString::number(key).size(), 8);
        keys.insert(key);
    }
    EXPECT_GT(keys.size(), 190u) << "drawn, not counted";
}

TEST(SetSummaryTest, NamesTheSheetsTheKeyAndTheTargetsShownEscaped) {
    struct Case {
        const char* name;
        SetOrder order;
        QStringList targets;
        const char* summary;
    };
    const Case cases[] = {
        {"two files",
         {17, 35, 42, true},
         {U("/srv/4a.pdf"), U("/srv/4a_解答.pdf")},
         "35 枚 (No.17～No.51)、解答付き、セットのキー 42: /srv/4a.pdf、/srv/4a_解答.pdf"},
        {"a queue",
         {-3, 1, 18446744073709551615ULL, false},
         {U("プリンタ lab (ジョブ 1 件)")},
         "1 枚 (No.-3～No.-3)、セットのキー 18446744073709551615: プリンタ lab (ジョブ 1 件)"},
        {"placeholders in the names",
         {1, 2, 3, true},
         {U("%1%6.pdf"), U("%2_解答.pdf")},
         "2 枚 (No.1～No.2)、解答付き、セットのキー 3: %1%6.pdf、%2_解答.pdf"},
        {"a right-to-left override and an ESC sequence",
         {1, 1, 0, false},
         {U("/tmp/kadai\u202Efdp.exe"), U("\x1b]0;x\x07")},
         "1 枚 (No.1～No.1)、セットのキー 0: /tmp/kadai\\u202Efdp.exe、\\u001B]0;x\\u0007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetSummary(c.order, c.targets), U(c.summary));
    }
}

// The window's message after a set, written for the teacher: what was printed, where to, and
// the key with what it is for.
TEST(SetMessageTest, SaysWhatWasPrintedWhereToAndWhatTheKeyIsFor) {
    struct Case {
        const char* name;
        SetOrder order;
        QStringList targets;
        bool toFiles;
        std::vector<const char*> parts;  // what the message says, in this order
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"a set with answers to two files",
         {2, 35, 17690, true},
         {U("/srv/kadai.pdf"), U("/srv/kadai_解答.pdf")},
         true,
         {"35枚 (No.2～No.36、解答付き)のプリントを作りました。", "PDF ファイルに保存しました",
          "/srv/kadai.pdf\n/srv/kadai_解答.pdf", "セットのキー: 17690", "なくしたプリント"},
         {"No.2～No.2", "プリンタ「"}},
        {"one sheet without answers to a queue",
         {17, 1, 42, false},
         {U("教室")},
         false,
         {"No.17 の1枚のプリントを作りました。", "プリンタ「教室」で印刷しました。",
          "セットのキー: 42"},
         {"No.17～No.17", "解答付き", "PDF"}},
        {"a name that would turn the box round",
         {1, 2, 3, false},
         {U("lab\u202Etxt")},
         false,
         {"プリンタ「lab\\u202Etxt」"},
         {"\u202E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = SetMessage(c.order, c.targets, c.toFiles);
        qsizetype at = 0;
        for (const char* part : c.parts) {
            const qsizetype found = message.indexOf(U(part), at);
            EXPECT_GE(found, 0) << part << " in:\n" << message.toStdString();
            if (found >= 0) at = found;
        }
        for (const char* part : c.absent)
            EXPECT_FALSE(message.contains(U(part))) << part << " in:\n" << message.toStdString();
    }
}

TEST_F(ClassSetPressTest, ASetThatCannotBeMadePrintsNothingAndSaysHowManySheetsTheChoicesAllow) {
    // 6 + 9 to 9 + 9: four problems, in 24 orders.
    settings_ = WindowSettings();
    settings_.Place(DigitPlace::I) = {{6, 9}, {9, 9}, CarryMode::Required};
    settings_.count = 9;
    Printer().PrintToFile(File("few"));
    const SetResult result = Press({1, 35, 1, true});
    EXPECT_EQ(result.outcome, SetResult::Outcome::Refused);
    EXPECT_NE(result.Warning, "");
    EXPECT_EQ(result.Set.status, SetStatus::TooFewSheets);
    EXPECT_TRUE(result.Warning.find("24枚まで") != std::string::npos) << result.Warning;
    EXPECT_TRUE(Files().isEmpty());

    // The window's defaults allow one problem: fewer than a sheet needs.
    settings_ = WindowSettings();
    const SetResult defaults = Press({1, 1, 1, false});
    EXPECT_EQ(defaults.outcome, SetResult::Outcome::Refused);
    EXPECT_EQ(defaults.Set.status, SetStatus::TooFewProblems);
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(ClassSetPressTest, AStoppedSetLeavesNothingBehind) {
    for (const bool toFile : {true, false}) {
        SCOPED_TRACE(toFile);
        if (toFile)
            Printer().PrintToFile(File("stopped"));
        else
            Printer().PrintToQueue(QString());
        for (const int at : {1, 20, 70, 71}) {
            SCOPED_TRACE(at);
            int calls = 0;
            const SetResult result = Press({1, 35, 3, true}, [&](int done, int total) {
                EXPECT_EQ(total, 72);
                EXPECT_LE(done, 70) << "nothing delivered yet";
                return ++calls < at;
            });
            EXPECT_EQ(result.outcome, SetResult::Outcome::Stopped);
            EXPECT_EQ(calls, at);
            EXPECT_FALSE(Printer().Printing());
        }
    }
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(SettledJobs().empty());
}

// The progress of a set is told on the press's own thread, a step for each page of either job
// in turn, then once before the hand-over and once when all is out, whichever thread drew the
// pages; to PDF files and to a printer alike.
TEST_F(ClassSetPressTest, ItsProgressIsAStepAPageOnThePressesThread) {
    for (const bool answers : {false, true}) {
        for (const bool toFile : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (answers ? "with answers" : "alone")
                                              << (toFile ? " to files" : " to a printer"));
            if (toFile)
                Printer().PrintToFile(File(answers ? "steps2" : "steps1"));
            else
                Printer().PrintToQueue(QString());
            std::vector<int> steps;
            std::vector<int> totals;
            int elsewhere = 0;
            const std::thread::id press = std::this_thread::get_id();
            const SetResult result = Press({1, 12, 9, answers}, [&](int done, int total) {
                steps.push_back(done);
                totals.push_back(total);
                if (std::this_thread::get_id() != press) ++elsewhere;
                return true;
            });
            ASSERT_EQ(result.outcome, SetResult::Outcome::Printed);
            const int pages = answers ? 24 : 12;
            const int total = pages + (answers ? 2 : 1);
            std::vector<int> expected;
            for (int k = 1; k <= pages; ++k) expected.push_back(k);
            expected.push_back(pages);
            expected.push_back(total);
            EXPECT_EQ(steps, expected);
            EXPECT_EQ(totals, std::vector<int>(expected.size(), total));
            EXPECT_EQ(elsewhere, 0);
            EXPECT_FALSE(Printer().Printing());
        }
    }
    EXPECT_EQ(LiveJobs().size(), 3u);
}

TEST_F(ClassSetPressTest, AFileThatCannotBeWrittenLeavesNoFileOfTheSet) {
    // The answer file cannot be written: the problem file is not written either.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(U("blocked_解答.pdf")));
    Printer().PrintToFile(File("blocked"));
    try {
        Press({1, 3, 5, true});
        ADD_FAILURE() << "no error";
    } catch (const PrinterError& error) {
        EXPECT_EQ(error.what(),
                  PdfNotWrittenMessage(File("blocked_解答.pdf"), U("フォルダーです")));
    }
    EXPECT_FALSE(QFileInfo::exists(File("blocked.pdf")));
    // A folder that does not exist.
    Printer().PrintToFile(File("missing/set"));
    EXPECT_THROW(Press({1, 3, 5, true}), PrinterError);
    EXPECT_EQ(Files(), QStringList{U("blocked_解答.pdf")});
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(ClassSetPressTest, AQueueThatRefusesOrIsMissingGetsNoJob) {
    service_->RejectJobs();
    try {
        Press({1, 2, 5, true});
        ADD_FAILURE() << "no error";
    } catch (const PrinterError& error) {
        EXPECT_STREQ(error.what(), kPrinterNotValidMessage);
    }
    EXPECT_TRUE(LiveJobs().empty());

    Start(PrintService::Kind::NoQueue);
    try {
        Press({1, 2, 5, true});
        ADD_FAILURE() << "no error";
    } catch (const PrinterError& error) {
        EXPECT_STREQ(error.what(), kNoDefaultPrinterMessage);
    }
    EXPECT_TRUE(service_->Jobs().empty());
}

TEST_F(ClassSetPressTest, AJobRefusedAfterAnotherWasAcceptedTakesThatOneBack) {
    // The second hand-over of a set is refused: the problem job that went in first, held in
    // the queue, is cancelled before it prints.
    std::vector<HeldJob> jobs(2);
    for (HeldJob& held : jobs) {
        Printer().SetTitle(QStringLiteral("Sumivo"));
        Printer().BeginDoc();
        held = Printer().CloseDoc();
    }
    // The second job names a queue the service does not know.
    jobs[1].Job.Queue = QStringLiteral("no-such-queue");
    EXPECT_THROW(Printer().Deliver(jobs), PrinterError);
    const std::vector<PrintedJob> all = SettledJobs();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].state, testing::JobState::Canceled);
}

}  // namespace
}  // namespace sumivex
