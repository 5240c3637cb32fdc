// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/print_press.h"

#include <QString>

#include "src/generation/sheet_state.h"
#include "src/rendering/sheet_layout.h"
#include "src/ui/printer.h"

namespace sumivex {

namespace {

// The job name of every print job in the print queue.
const QString kJobTitle = QStringLiteral("Sumivo");

// Sends the jobs of the printer to the answer sheet's place while it lives.
class AnswerSheetScope {
  public:
    explicit AnswerSheetScope(TPrinter& printer) : printer_(printer) {
        printer_.SetAnswerSheet(true);
    }
    ~AnswerSheetScope() { printer_.SetAnswerSheet(false); }
    AnswerSheetScope(const AnswerSheetScope&) = delete;
    AnswerSheetScope& operator=(const AnswerSheetScope&) = delete;

  private:
    TPrinter& printer_;
};

}  // namespace

void PrintJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
              const SheetChoices& choices, SheetState& state) {
    CheckSheetTexts(state);
    printer.SetTitle(kJobTitle);
    printer.BeginDoc();
    try {
        bool first = true;
        for (const SheetPage& page : pages) {
            // Called only between pages: a job of two pages calls it once, and a job of one page
            // not at all.
            if (!first) printer.NewPage();
            first = false;
            if (page.Answers) state.ShowAnswers = 1;
            MakePrint(printer.Canvas(), w, h, choices, state);
            state.ShowAnswers = 0;
        }
    } catch (...) {
        // A throw from MakePrint skips the reset in the loop, so it is repeated here before the
        // job is dropped and the exception passed on.
        state.ShowAnswers = 0;
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

void PrintPress(TPrinter& printer, bool withAnswers, const SheetChoices& choices,
                SheetState& state) {
    // Set before the size is read, so that height and width are those of a portrait page; both
    // jobs then use the same values.
    printer.SetOrientation(PrinterOrientation::Portrait);
    const int32_t h = printer.PageHeight();
    const int32_t w = printer.PageWidth();
    PrintJob(printer, {SheetPage{false}}, w, h, choices, state);
    if (!withAnswers) return;
    // Switched on only once the problem job has ended, so that job is unaffected. If the problem
    // job throws, this point is not reached and no answer job starts.
    const AnswerSheetScope answers(printer);
    try {
        PrintJob(printer, {SheetPage{true}}, w, h, choices, state);
    } catch (const PrinterError& error) {
        // Only a PrinterError gets the new message; other exceptions leave unchanged, and the
        // scope switches the answer setting off in either case.
        throw PrinterError(AnswerJobFailedMessage(error.what()));
    }
}

}  // namespace sumivex
