// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a whole sheet takes to draw: on the preview's 320 x 441 image, which every step of a
// scroll-bar drag redraws, and on a printer-like A4 page at 1200 dpi written as PDF.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "src/generation/conversion.h"
#include "src/generation/sheet_state.h"
#include "src/printing/page_surface.h"
#include "src/rendering/painter_surface.h"
#include "src/rendering/sheet_choices.h"
#include "src/rendering/sheet_layout.h"
#include "tests/support/fake_choices.h"

namespace sumivex {
namespace {

// Addition, column form, grid on at width 1: the window's start-up choices.
using StartChoices = testing::FakeChoices;

// Rows are filled from index 1 to 18, so entry 0 of the table stays as constructed.
SheetState EighteenProblems(int32_t showAnswers) {
    SheetState state;
    state.ProblemCount = 18;
    state.ShowAnswers = showAnswers;
    for (int k = 1; k <= 18; ++k) {
        // The remainder is taken before the addition, giving five digits for each row: 14321 for k
        // = 1, 87778 for k = 18.
        state.Table[k].FirstText = IntToStr(10000 + k * 4321 % 89999);
        // Four digits for each row: k = 11 gives 9547, and k = 12 wraps (9324 % 8999 = 325) to
        // 1325.
        state.Table[k].SecondText = IntToStr(1000 + k * 777 % 8999);
    }
    return state;
}

// Image, painter and state are set up once outside the timed loop, so each pass draws over the
// previous one. The image is declared before its painter because it must outlive it.
void BM_PreviewSheet(benchmark::State& bench) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    QPainter painter(&image);
    PainterSurface surface(&painter);
    SheetState state = EighteenProblems(1);
    const StartChoices choices;
    for (auto _ : bench) {
        MakePrint(surface, kPaneWidth, kPaneHeight, choices, state);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PreviewSheet)->Unit(benchmark::kMicrosecond);

void BM_PrinterPage(benchmark::State& bench) {
    PageSurface page;
    SheetState state = EighteenProblems(0);
    const StartChoices choices;
    for (auto _ : bench) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Set before width() and height() are read below, since both are counted in pixels at this
        // resolution.
        writer.setResolution(1200);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Leaving the loop early is allowed only because SkipWithError was called first.
        if (!page.BeginDoc(&writer)) {
            bench.SkipWithError("the PDF writer refused the page");
            break;
        }
        MakePrint(page, writer.width(), writer.height(), choices, state);
        page.EndDoc();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_PrinterPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumivex

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform plugin when constructed; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows, so a leftover argument ends the run with 1 before
    // anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
