// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a class set of 35 sheets with answers takes to print to its two PDF files, side by
// side with its floor: a bare QPdfWriter and QPainter drawing the same 70 pages on one thread,
// the same texts in the same fonts, fills and dashed strokes (page_script.h), into the same two
// files; the content streams of the floor's pages are checked against the press's before the
// clock starts. Each iteration runs both, in an order that alternates. Both run as the command
// line does, on a fresh printer (with fonts made afresh), and as the window does, on the same
// printer set after set. Also: the floor's two documents on one thread and on two, the set made
// and pressed from its choices, and the set to a private print service.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFuture>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/printing/page_script.h"
#include "bench/printing/set_runs.h"
#include "src/generation/class_set.h"
#include "src/generation/sheet_recipe.h"
#include "src/printing/class_set_press.h"
#include "src/printing/printer.h"
#include "src/rendering/font_faces.h"
#include "tests/support/fake_choices.h"
#include "tests/support/pdf_contents.h"
#include "tests/support/print_service.h"

namespace sumivex {
namespace {

using bench::EighteenAdditions;
using bench::Median;
using bench::ReadAll;
using bench::ScriptFonts;
using bench::SetRecorder;
using bench::SetScript;
using Clock = std::chrono::steady_clock;

constexpr int32_t kSheets = 35;
constexpr uint64_t kKey = 42;

const ClassSet& TheSet() {
    static const ClassSet set = MakeClassSet(RecipeOf(EighteenAdditions()), kKey, 1, kSheets);
    return set;
}

// The drawing choices: the answer grid drawn (dotted, the window's default) when `grid`.
testing::FakeChoices Choices(bool grid) {
    testing::FakeChoices choices;
    choices.Grid = grid;
    return choices;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Writes `bytes` whole to `path`, as a bare program would: through a QSaveFile.
bool Save(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    return !bytes.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
           out.commit();
}

// The floor: both documents of `script` drawn one after the other and written to their files.
bool DrawFloor(const SetScript& script, const std::vector<QFont>& fonts, const QString& problems,
               const QString& answers) {
    return Save(problems, bench::DrawScriptJob(script, script.Jobs[0], fonts)) &&
           Save(answers, bench::DrawScriptJob(script, script.Jobs[1], fonts));
}

// Whether the documents at `floor` and `press` draw alike, page by page.
bool SamePages(const QString& floor, const QString& press) {
    try {
        return testing::PageContents(ReadAll(floor)) == testing::PageContents(ReadAll(press));
    } catch (const std::exception&) {
        return false;
    }
}

// The set to its two PDF files against the floor, side by side. Arguments: the grid (1 drawn,
// 0 not) and the printer (0 fresh for each set, as a run of the command line has; 1 the same
// one set after set, as the window has). The time is the press's; the counters give the
// medians of both and their ratio, press_over_floor.
void BM_ClassSetToPdfAgainstFloor(benchmark::State& bench) {
    const QTemporaryDir dir;
    const bool same = bench.range(1) == 1;
    const testing::FakeChoices choices = Choices(bench.range(0) == 1);
    const QString set = dir.filePath(QStringLiteral("set"));
    const QString problems = set + QStringLiteral(".pdf");
    const QString answers = set + QString::fromUtf8("_解答.pdf");
    const QString floorProblems = dir.filePath(QStringLiteral("floor.pdf"));
    const QString floorAnswers = dir.filePath(QStringLiteral("floor_answers.pdf"));
    const SheetState like;
    const auto freshPrinter = [&] {
        ResetPrinter();
        Printer().PrintToFile(set);
        Printer().SetOrientation(PrinterOrientation::Portrait);
    };
    const auto press = [&] {
        SheetState state = like;
        return PrintSet(Printer(), TheSet().sheets, true, choices, state, SetKeyNote(kKey), {});
    };
    freshPrinter();
    // The floor of a printer that has printed the set before starts from what that set left.
    SetRecorder recorder(Printer().PageLayout(), TPrinter::kResolution);
    SetScript script = recorder.Record(TheSet().sheets, true, choices, like, SetKeyNote(kKey));
    if (same) {
        (void)press();
        script = recorder.Record(TheSet().sheets, true, choices, like, SetKeyNote(kKey));
    }
    std::vector<QFont> keptFonts = ScriptFonts(script);
    // The pages are the press's before anything is timed.
    if (!same) freshPrinter();
    if (!press() || !DrawFloor(script, keptFonts, floorProblems, floorAnswers) ||
        !SamePages(floorProblems, problems) || !SamePages(floorAnswers, answers)) {
        bench.SkipWithError("the floor does not draw the press's pages");
        ResetPrinter();
        return;
    }
    std::vector<double> pressTimes;
    std::vector<double> floorTimes;
    bool pressFirst = true;
    for (auto _ : bench) {
        double pressMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == pressFirst) {
                if (!same) freshPrinter();
                const Clock::time_point start = Clock::now();
                const bool printed = press();
                pressMs = Milliseconds(Clock::now() - start);
                if (!printed) bench.SkipWithError("stopped");
            } else {
                const Clock::time_point start = Clock::now();
                // Fonts made afresh for a fresh printer, as the press's are.
                const bool written =
                    same ? DrawFloor(script, keptFonts, floorProblems, floorAnswers)
                         : DrawFloor(script, ScriptFonts(script), floorProblems, floorAnswers);
                floorTimes.push_back(Milliseconds(Clock::now() - start));
                if (!written) bench.SkipWithError("the floor's files were not written");
            }
        }
        pressTimes.push_back(pressMs);
        bench.SetIterationTime(pressMs / 1000.0);
        pressFirst = !pressFirst;
    }
    bench.counters["press_ms"] = Median(pressTimes);
    bench.counters["floor_ms"] = Median(floorTimes);
    bench.counters["press_over_floor"] = Median(pressTimes) / Median(floorTimes);
    ResetPrinter();
}
BENCHMARK(BM_ClassSetToPdfAgainstFloor)
    ->ArgNames({"grid", "same_printer"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(41)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What Qt's PDF engine allows: the floor's two documents drawn one after the other (argument
// 1) or at once on two threads (argument 2), each thread with fonts of its own. Each document
// must draw what it draws on one thread.
void BM_FloorDocumentsOnThreads(benchmark::State& bench) {
    const bool two = bench.range(0) == 2;
    ResetPrinter();
    Printer().PrintToFile(QStringLiteral("set.pdf"));
    Printer().SetOrientation(PrinterOrientation::Portrait);
    SetRecorder recorder(Printer().PageLayout(), TPrinter::kResolution);
    ResetPrinter();
    const SetScript script =
        recorder.Record(TheSet().sheets, true, Choices(true), SheetState(), SetKeyNote(kKey));
    const std::vector<QFont> fonts = ScriptFonts(script);
    const auto draw = [&](int job) {
        return bench::DrawScriptJob(script, script.Jobs[job], fonts);
    };
    const std::vector<QByteArray> expected[2] = {testing::PageContents(draw(0)),
                                                 testing::PageContents(draw(1))};
    for (auto _ : bench) {
        QByteArray documents[2];
        if (two) {
            QFuture<QByteArray> other = QtConcurrent::run([&] {
                const std::vector<QFont> own = ScriptFonts(script);
                return bench::DrawScriptJob(script, script.Jobs[1], own);
            });
            documents[0] = draw(0);
            documents[1] = other.result();
        } else {
            documents[0] = draw(0);
            documents[1] = draw(1);
        }
        bench.PauseTiming();
        const bool alike = testing::PageContents(documents[0]) == expected[0] &&
                           testing::PageContents(documents[1]) == expected[1];
        bench.ResumeTiming();
        if (!alike) {
            bench.SkipWithError("a document came out otherwise than on one thread");
            return;
        }
    }
}
BENCHMARK(BM_FloorDocumentsOnThreads)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The whole set from its choices: made, then pressed to its two PDF files.
void BM_ClassSetMadeAndPressedToPdf(benchmark::State& bench) {
    const QTemporaryDir dir;
    ResetPrinter();
    Printer().PrintToFile(dir.filePath(QStringLiteral("set")));
    const FixedChoices choices = DrawingOf(EighteenAdditions());
    const SheetRecipe recipe = RecipeOf(EighteenAdditions());
    for (auto _ : bench) {
        const SetResult result =
            PressClassSet(Printer(), recipe, {1, kSheets, kKey, true}, choices, SheetState(), {});
        if (result.outcome != SetResult::Outcome::Printed) bench.SkipWithError("not printed");
    }
    ResetPrinter();
}
BENCHMARK(BM_ClassSetMadeAndPressedToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The press to a private print service: both jobs accepted.
void BM_ClassSetPressToPrintService(benchmark::State& bench) {
    const testing::PrintService service;
    ResetPrinter();
    const testing::FakeChoices choices;
    SheetState state;
    for (auto _ : bench) {
        if (!PrintSet(Printer(), TheSet().sheets, true, choices, state, SetKeyNote(kKey), {}))
            bench.SkipWithError("stopped");
    }
    ResetPrinter();
}
BENCHMARK(BM_ClassSetPressToPrintService)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sumivex

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    sumivex::InstallFaceSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
