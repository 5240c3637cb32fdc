// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of the class set benchmarks draw what the press draws: their pages' content
// streams, decompressed, are the press's byte for byte, in the benchmark's process and as
// programs of their own.
#include "bench/printing/page_script.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/generation/class_set.h"
#include "src/printing/class_set_press.h"
#include "src/printing/printer.h"
#include "src/settings/settings_file.h"
#include "src/settings/window_settings.h"
#include "tests/support/pdf_contents.h"

namespace sumivex::bench {
namespace {

using testing::PageContents;

// A file that cannot be opened gives an empty array, so the caller sees the failure only when it
// compares pages, not as an error here.
QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// "same", or the first line where the content streams `floor` and `press` differ.
std::string FirstDifference(const QByteArray& floor, const QByteArray& press) {
    const QList<QByteArray> a = floor.split('\n');
    const QList<QByteArray> b = press.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) == b.value(i)) continue;
        return "line " + std::to_string(i + 1) + ": floor \"" + a.value(i).toStdString() +
               "\", press \"" + b.value(i).toStdString() + "\" after \"" +
               b.value(i - 1).toStdString() + "\"";
    }
    return "same";
}

// Expects the pages of the documents `floor` and `press` to draw alike, page by page.
void ExpectSamePages(const QByteArray& floor, const QByteArray& press, size_t pages) {
    const std::vector<QByteArray> floorPages = PageContents(floor);
    const std::vector<QByteArray> pressPages = PageContents(press);
    // Both counts are asserted before the loop, as it indexes the two vectors up to `pages`. A
    // failed ASSERT leaves only this function; the test that called it goes on.
    ASSERT_EQ(pressPages.size(), pages);
    ASSERT_EQ(floorPages.size(), pages);
    for (size_t k = 0; k < pages; ++k) {
        SCOPED_TRACE(k);
        // Two empty streams would compare as the same, so the press's page must first hold a real
        // amount of drawing.
        EXPECT_GT(pressPages[k].size(), 1000);
        EXPECT_EQ(FirstDifference(floorPages[k], pressPages[k]), "same");
    }
}

// `places` digits to each operand with a carry, as the sheets of the benchmarks.
WindowSettings Settings(int places, Operation operation) {
    WindowSettings settings;
    const DigitPlace all[] = {DigitPlace::I, DigitPlace::J, DigitPlace::H, DigitPlace::S,
                              DigitPlace::M};
    // `places` must be 1 to 5, the entries of `all`. With 3, the entries 0 to 2 get the full digit
    // range, and entry 2 is then narrowed to 5 to 9 above and 0 to 4 below, so in the last place
    // used the upper digit is always the greater.
    for (int k = 0; k < places; ++k) settings.Place(all[k]) = {{0, 9}, {0, 9}, CarryMode::Mixed};
    settings.Place(all[places - 1]).upper.min = 5;
    settings.Place(all[places - 1]).lower.max = 4;
    settings.operation = operation;
    settings.count = 18;
    return settings;
}

// One set to draw. The name becomes the end of the test's name, so it must be unique and made of
// letters and digits.
struct Case {
    const char* name;
    int places;
    Operation operation;
    ProblemStyle style;
    bool grid;
    int lineWidth;
};

class PageScriptTest : public ::testing::TestWithParam<Case> {
  protected:
    // Runs after a failed ASSERT too, so a case that ends early does not leave its printer set up
    // for the next one.
    void TearDown() override { ResetPrinter(); }
};

TEST_P(PageScriptTest, TheFloorDrawsWhatThePressDrawsOnAFreshPrinterAndAgain) {
    const Case c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WindowSettings settings = Settings(c.places, c.operation);
    settings.style = c.style;
    settings.grid = c.grid;
    settings.lineWidth = c.lineWidth;
    constexpr int32_t kSheets = 4;
    constexpr uint64_t kKey = 42;
    const ClassSet set = MakeClassSet(RecipeOf(settings), kKey, 17, kSheets);
    ASSERT_EQ(set.status, SetStatus::Ready);
    SheetState like;
    like.LeftMargin = 20;

    ResetPrinter();
    TPrinter& printer = Printer();
    // The name goes in without an extension; the documents are read back below as set.pdf and, for
    // the answers, under a suffixed name. Both rounds use the same names, so each round has to
    // compare its files before the next one prints.
    printer.PrintToFile(dir.filePath(QStringLiteral("set")));
    printer.SetOrientation(PrinterOrientation::Portrait);
    // Made after the orientation is set, since it takes the page layout at that moment, and once
    // for both rounds: its surface carries font, pen and brush from set to set, and a new recorder
    // in the second round would start afresh while the printer does not.
    SetRecorder recorder(printer.PageLayout(), TPrinter::kResolution);
    // A fresh printer, as the command line has, and the same one again, as the window has:
    // its page surface keeps the pen the last set left it.
    for (const char* round : {"fresh", "again"}) {
        SCOPED_TRACE(round);
        const SetScript script =
            recorder.Record(set.sheets, true, DrawingOf(settings), like, SetKeyNote(kKey));
        ASSERT_EQ(script.Jobs.size(), 2u);
        const std::vector<QFont> fonts = ScriptFonts(script);
        // PrintSet gets a copy, so `like` stays the common starting state of the recording and the
        // press in both rounds.
        SheetState state = like;
        ASSERT_TRUE(
            PrintSet(printer, set.sheets, true, DrawingOf(settings), state, SetKeyNote(kKey), {}));
        {
            SCOPED_TRACE("problems");
            ExpectSamePages(DrawScriptJob(script, script.Jobs[0], fonts),
                            Contents(dir.filePath(QStringLiteral("set.pdf"))), kSheets);
        }
        {
            SCOPED_TRACE("answers");
            ExpectSamePages(DrawScriptJob(script, script.Jobs[1], fonts),
                            Contents(dir.filePath(QString::fromUtf8("set_解答.pdf"))), kSheets);
        }
    }
}

// The last two cases differ from the first in a single field, the grid or the line width, so a
// failure in one of them alone points at that field.
INSTANTIATE_TEST_SUITE_P(
    Sheets, PageScriptTest,
    ::testing::Values(Case{"ThreeDigitAdditions", 3, Operation::Add, ProblemStyle::Column, true, 1},
                      Case{"FiveDigitSubtractions", 5, Operation::Subtract, ProblemStyle::Column,
                           true, 1},
                      Case{"ExpressionForm", 2, Operation::Add, ProblemStyle::Expression, true, 1},
                      Case{"NoGrid", 3, Operation::Add, ProblemStyle::Column, false, 1},
                      Case{"SolidGridThreeWide", 3, Operation::Add, ProblemStyle::Column, true, 3}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(SetScriptFileTest, ReadsBackWhatWasWrittenAndRefusesWhatIsNoScript) {
    const SetScript script = RecordCommandScript(Settings(3, Operation::Add), 2, 7, true);
    ASSERT_EQ(script.Jobs.size(), 2u);
    ASSERT_EQ(script.Jobs[1].Pages.size(), 2u);
    // With no fonts in the script, the comparison below would say nothing about how they are
    // written and read.
    EXPECT_FALSE(script.Fonts.empty());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteSetScript(script, buffer));
    const QByteArray bytes = buffer.data();
    {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        const SetScript read = ReadSetScript(in);
        // Compares the layouts apart from their units, while the next check compares every member
        // of the script; when only the next one fails, the page's size and margins are not the
        // cause.
        EXPECT_TRUE(read.Page.isEquivalentTo(script.Page));
        EXPECT_EQ(read, script);
    }
    // The second case keeps the start and loses the last 9 bytes, so the reader must notice the
    // missing end. The third puts 9 other bytes in place of the first 9, so the length is right
    // and only the start is foreign.
    const struct {
        const char* name;
        QByteArray bytes;
    } broken[] = {
        {"empty", QByteArray()},
        {"cut short", bytes.left(bytes.size() - 9)},
        {"another file", QByteArray("%PDF-1.4\n") + bytes.mid(9)},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        QBuffer in;
        in.setData(b.bytes);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(ReadSetScript(in), std::runtime_error);
    }
}

// Runs `program` with `arguments` and expects it to end well.
void RunToEnd(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // False when the program did not start as well as when it runs longer than a minute; in the
    // latter case the QProcess destructor kills it.
    ASSERT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    // The exit code means something only after a normal exit, so a crash is told apart first.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// The pair the whole-process benchmark runs: the program's class set from the command line,
// and the bare program writing the script of the same set.
TEST(BareClassSetTest, TheBareProgramWritesThePagesOfTheProgramsClassSet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WindowSettings settings = Settings(3, Operation::Add);
    settings.sheetNumber = 101;
    const QString settingsFile = dir.filePath(QStringLiteral("set.sumivex"));
    WriteSettingsFile(settingsFile, settings);
    constexpr int32_t kSheets = 3;
    QFile scriptFile(dir.filePath(QStringLiteral("set.script")));
    ASSERT_TRUE(scriptFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(WriteSetScript(RecordCommandScript(settings, kSheets, 42, true), scriptFile));
    // Closing flushes what QFile still buffers, so the bare program, which opens the file by name,
    // finds the whole script.
    scriptFile.close();

    // The sheet count, the key 42 and the answers must match the RecordCommandScript call above,
    // and the settings file holds the same settings; otherwise the two programs would draw
    // different sets.
    RunToEnd(QStringLiteral(SUMIVEX_PROGRAM),
             {settingsFile, QStringLiteral("--sheets"), QString::number(kSheets),
              QStringLiteral("--key"), QStringLiteral("42"), QStringLiteral("--answers"),
              QStringLiteral("--pdf"), dir.filePath(QStringLiteral("program.pdf"))});
    // The arguments go by position: the script, the problems' document, the answers' document.
    RunToEnd(QStringLiteral(SUMIVEX_BARE_CLASS_SET),
             {scriptFile.fileName(), dir.filePath(QStringLiteral("bare.pdf")),
              dir.filePath(QStringLiteral("bare_answers.pdf"))});
    {
        SCOPED_TRACE("problems");
        // The floor comes first and the press second, as the messages name them in that order.
        ExpectSamePages(Contents(dir.filePath(QStringLiteral("bare.pdf"))),
                        Contents(dir.filePath(QStringLiteral("program.pdf"))), kSheets);
    }
    {
        SCOPED_TRACE("answers");
        ExpectSamePages(Contents(dir.filePath(QStringLiteral("bare_answers.pdf"))),
                        Contents(dir.filePath(QString::fromUtf8("program_解答.pdf"))), kSheets);
    }
}

}  // namespace
}  // namespace sumivex::bench
