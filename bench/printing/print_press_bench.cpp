// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// How long one "印刷(問題のみ)" press takes, from the click to the job accepted by the print
// service, against the floor of a bare QPrinter job of an empty page on the same queue. Both
// print on a private print service of this process, so no real printer is involved.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QtGlobal>
#include <memory>

#include "src/printing/printer.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/window_print.h"

namespace sumivex {
namespace {

using testing::RecordingMessageBoxes;

// The print service every benchmark prints on.
testing::PrintService* g_service = nullptr;

void BM_BareEmptyPageJob(benchmark::State& bench) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Sumivo"));
    for (auto _ : bench) {
        QPainter painter;
        if (!painter.begin(&printer)) {
            bench.SkipWithError("the queue refused the job");
            return;
        }
        painter.end();
    }
}
BENCHMARK(BM_BareEmptyPageJob)->Unit(benchmark::kMillisecond)->Iterations(150);

void BM_ProblemSheetPress(benchmark::State& bench) {
    RecordingMessageBoxes boxes;
    ResetPrinter();
    TForm1 form;
    form.show();
    // An 18-problem sheet of three-digit additions, previewed.
    for (EditField* field :
         {form.PreH2, form.PreJ2, form.PreI2, form.BackH2, form.BackJ2, form.BackI2})
        field->SetText(QStringLiteral("9"));
    QTest::mouseClick(form.QPattern->Items()[3], Qt::LeftButton);
    QTest::mouseClick(form.PreViewBtn, Qt::LeftButton);
    if (!form.PrintOutBtn->isEnabled()) {
        bench.SkipWithError("no sheet to print");
        return;
    }
    for (auto _ : bench) {
        QTest::mouseClick(form.PrintOutBtn, Qt::LeftButton);
        // The press prints on a thread of its own; it is over once the window has its end.
        if (!testing::WaitForPrint(form)) {
            bench.SkipWithError("the print did not end");
            return;
        }
    }
    if (!boxes.boxes.empty()) bench.SkipWithError(boxes.boxes.front().text.c_str());
    ResetPrinter();
}
BENCHMARK(BM_ProblemSheetPress)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
}  // namespace sumivex

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    sumivex::testing::PrintService service;
    sumivex::g_service = &service;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
