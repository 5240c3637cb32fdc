// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a class set of 35 sheets with answers takes to print: to its two PDF files, against
// the floor of a bare QPdfWriter drawing the same 70 pages of the same texts and lines with
// plain QPainter calls into the same two files, and to a private print service of this process.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QFuture>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtGlobal>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/class_set.h"
#include "src/generation/sheet_recipe.h"
#include "src/printing/class_set_press.h"
#include "src/printing/cups_client.h"
#include "src/printing/page_surface.h"
#include "src/printing/printer.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_layout.h"
#include "tests/support/fake_choices.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_surface.h"

namespace sumivex {
namespace {

using testing::CallKind;
using testing::RecordedCall;
using testing::RecordingSurface;

constexpr int32_t kSheets = 35;
constexpr uint64_t kKey = 42;

// Eighteen three-digit additions a sheet.
WindowSettings Additions() {
    WindowSettings settings;
    for (DigitPlace place : {DigitPlace::H, DigitPlace::J, DigitPlace::I})
        settings.Place(place) = {{0, 9}, {0, 9}, CarryMode::Mixed};
    settings.Place(DigitPlace::H).upper.min = 1;
    settings.count = 18;
    return settings;
}

const ClassSet& TheSet() {
    static const ClassSet set = MakeClassSet(RecipeOf(Additions()), kKey, 1, kSheets);
    return set;
}

// An A4 page without margins, as a PDF file gets it.
QPageLayout A4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

QColor ToQColor(const Color& c) { return QColor(c.Red, c.Green, c.Blue); }

// The drawing choices: the answer grid drawn (dotted, the window's default) when `grid`.
testing::FakeChoices Choices(bool grid) {
    testing::FakeChoices choices;
    choices.Grid = grid;
    return choices;
}

// The calls that draw one page of each of the set's sheets, problems then answers.
std::vector<std::vector<RecordedCall>> RecordedPages(int w, int h, bool grid) {
    std::vector<std::vector<RecordedCall>> pages;
    const testing::FakeChoices choices = Choices(grid);
    SheetState state;
    for (int answers = 0; answers < 2; ++answers) {
        for (const SetSheet& sheet : TheSet().sheets) {
            RecordingSurface surface;
            PutOnState(sheet, state);
            state.ShowAnswers = answers;
            MakePrint(surface, w, h, choices, state);
            pages.push_back(surface.Drawn());
        }
    }
    return pages;
}

// Draws `calls` with plain QPainter calls: every text at its point in its font, every
// rectangle filled and outlined, every line.
void Replay(QPainter& painter, const std::vector<RecordedCall>& calls,
            std::map<std::pair<std::string, int32_t>, std::pair<QFont, double>>& fonts) {
    QPointF at;
    for (const RecordedCall& call : calls) {
        QPen pen(ToQColor(call.Pen.Color), call.Pen.Width);
        if (call.Pen.Style == PenStyle::Dot) pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        switch (call.Kind) {
            case CallKind::TextOut: {
                auto found = fonts.find({call.Font.Name, call.Font.Height});
                if (found == fonts.end()) {
                    QFont font(QString::fromStdString(call.Font.Name));
                    font.setPixelSize(std::max(1, call.Font.Height));
                    const double ascent = QFontMetricsF(font, painter.device()).ascent();
                    found = fonts
                                .emplace(std::pair{call.Font.Name, call.Font.Height},
                                         std::pair{font, ascent})
                                .first;
                }
                painter.setFont(found->second.first);
                painter.drawText(QPointF(call.X1, call.Y1 + found->second.second),
                                 QString::fromStdString(call.Text));
                break;
            }
            case CallKind::Rectangle:
                painter.setBrush(call.Brush.Style == BrushStyle::Solid
                                     ? QBrush(ToQColor(call.Brush.Color))
                                     : QBrush(Qt::NoBrush));
                painter.drawRect(QRect(call.X1, call.Y1, call.X2 - call.X1, call.Y2 - call.Y1));
                break;
            case CallKind::MoveTo:
                at = QPointF(call.X1, call.Y1);
                break;
            case CallKind::LineTo:
                painter.drawLine(QLineF(call.X1, call.Y1, call.X2, call.Y2));
                at = QPointF(call.X2, call.Y2);
                break;
            case CallKind::TextWidth:
                break;
        }
    }
}

// The floor: the same pages, drawn by a bare writer into the same two files.
void BM_BarePdfWriterFloor(benchmark::State& bench) {
    const QTemporaryDir dir;
    const QRect paint = A4().paintRectPixels(TPrinter::kResolution);
    const auto pages = RecordedPages(paint.width(), paint.height(), bench.range(0) == 1);
    for (auto _ : bench) {
        // Its fonts made afresh each time too, as the press's are.
        std::map<std::pair<std::string, int32_t>, std::pair<QFont, double>> fonts;
        for (int job = 0; job < 2; ++job) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(TPrinter::kResolution);
            writer.setPageLayout(A4());
            writer.setTitle(QStringLiteral("Sumivo"));
            QPainter painter(&writer);
            for (int k = 0; k < kSheets; ++k) {
                if (k > 0) writer.newPage();
                Replay(painter, pages[static_cast<size_t>(job * kSheets + k)], fonts);
            }
            painter.end();
            QSaveFile out(dir.filePath(job == 0 ? QStringLiteral("floor.pdf")
                                                : QStringLiteral("floor_answers.pdf")));
            if (!out.open(QIODevice::WriteOnly) || out.write(buffer.data()) != buffer.size() ||
                !out.commit()) {
                bench.SkipWithError("the file was not written");
                return;
            }
        }
    }
}
// Argument: 1 with the answer grid, 0 without.
BENCHMARK(BM_BarePdfWriterFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The press of the made set, to its two PDF files.
void BM_ClassSetPressToPdf(benchmark::State& bench) {
    const QTemporaryDir dir;
    ResetPrinter();
    const testing::FakeChoices choices = Choices(bench.range(0) == 1);
    SheetState state;
    for (auto _ : bench) {
        // A fresh printer each time, as a run of the command line has: no text of the set is
        // laid out already.
        bench.PauseTiming();
        ResetPrinter();
        Printer().PrintToFile(dir.filePath(QStringLiteral("set")));
        bench.ResumeTiming();
        if (!PrintSet(Printer(), TheSet().sheets, true, choices, state, SetKeyNote(kKey), {}))
            bench.SkipWithError("stopped");
    }
    ResetPrinter();
}
BENCHMARK(BM_ClassSetPressToPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole set from its choices: made, then pressed to its two PDF files.
void BM_ClassSetMadeAndPressedToPdf(benchmark::State& bench) {
    const QTemporaryDir dir;
    ResetPrinter();
    Printer().PrintToFile(dir.filePath(QStringLiteral("set")));
    const FixedChoices choices = DrawingOf(Additions());
    const SheetRecipe recipe = RecipeOf(Additions());
    for (auto _ : bench) {
        const SetResult result =
            PressClassSet(Printer(), recipe, {1, kSheets, kKey, true}, choices, SheetState(), {});
        if (result.outcome != SetResult::Outcome::Printed) bench.SkipWithError("not printed");
    }
    ResetPrinter();
}
BENCHMARK(BM_ClassSetMadeAndPressedToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Whether the set's two documents could be drawn side by side: the problem pages and the answer
// pages, each on a page surface and a PDF writer of its own as the printer draws a job, on one
// thread after the other (argument 1) or on two threads at once (argument 2). Each document's
// size is checked against the one-thread drawing's, which it must match to the byte but for
// its creation date.
void BM_SetDocumentsOnThreads(benchmark::State& bench) {
    const int threads = static_cast<int>(bench.range(0));
    const QRect paint = A4().paintRectPixels(TPrinter::kResolution);
    const testing::FakeChoices choices = Choices(true);
    const auto draw = [&](int answers) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(TPrinter::kResolution);
            writer.setPageLayout(A4());
            PageSurface surface;
            if (!surface.BeginDoc(&writer)) return qsizetype{-1};
            SheetState state;
            bool first = true;
            for (const SetSheet& sheet : TheSet().sheets) {
                if (!first) writer.newPage();
                first = false;
                PutOnState(sheet, state);
                state.ShowAnswers = answers;
                MakePrint(surface, paint.width(), paint.height(), choices, state);
            }
            if (!surface.EndDoc()) return qsizetype{-1};
        }
        return buffer.size();
    };
    const qsizetype problems = draw(0);
    const qsizetype answers = draw(1);
    for (auto _ : bench) {
        qsizetype sizes[2] = {0, 0};
        if (threads == 2) {
            QFuture<qsizetype> other = QtConcurrent::run([&] { return draw(1); });
            sizes[0] = draw(0);
            sizes[1] = other.result();
        } else {
            sizes[0] = draw(0);
            sizes[1] = draw(1);
        }
        if (sizes[0] != problems || sizes[1] != answers) {
            bench.SkipWithError("a document came out otherwise than on one thread");
            return;
        }
    }
}
BENCHMARK(BM_SetDocumentsOnThreads)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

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
