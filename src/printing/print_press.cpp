// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/print_press.h"

#include <QString>
#include <functional>
#include <vector>

#include "src/generation/set_sheet.h"
#include "src/generation/sheet_state.h"
#include "src/printing/printer.h"
#include "src/printing/stop_signals.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_layout.h"
#include "src/text/utf8.h"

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

// Gives the printer's next documents `note` while it lives.
class NoteScope {
  public:
    NoteScope(TPrinter& printer, const QString& note) : printer_(printer) {
        printer_.SetDocumentNote(note);
    }
    ~NoteScope() { printer_.SetDocumentNote(QString()); }
    NoteScope(const NoteScope&) = delete;
    NoteScope& operator=(const NoteScope&) = delete;

  private:
    TPrinter& printer_;
};

// Converts every text of the sheets of `pages` (or of `state` itself) before a job is opened.
void CheckPageTexts(const std::vector<SheetPage>& pages, SheetState& state) {
    bool own = false;
    for (const SheetPage& page : pages) {
        if (page.Sheet == nullptr) {
            own = true;
            continue;
        }
        PutOnState(*page.Sheet, state);
        CheckSheetTexts(state);
    }
    if (own || pages.empty()) CheckSheetTexts(state);
}

// Opens a job on `printer` and draws `pages` into it, `afterPage` told after each page
// (false: the job is dropped and false returned). Leaves the job open when every page is
// drawn; drops it and rethrows when a page fails. ShowAnswers is 1 only while an answer page
// is drawn.
bool DrawJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
             const SheetChoices& choices, SheetState& state,
             const std::function<bool()>& afterPage) {
    printer.SetTitle(kJobTitle);
    printer.BeginDoc();
    try {
        bool first = true;
        for (const SheetPage& page : pages) {
            if (!first) printer.NewPage();
            first = false;
            if (page.Sheet != nullptr) PutOnState(*page.Sheet, state);
            if (page.Answers) state.ShowAnswers = 1;
            MakePrint(printer.Canvas(), w, h, choices, state);
            DrawSheetNote(printer.Canvas(), page.Note, state);
            state.ShowAnswers = 0;
            if (afterPage && !afterPage()) {
                printer.Abort();
                return false;
            }
        }
    } catch (...) {
        state.ShowAnswers = 0;
        printer.Abort();
        throw;
    }
    return true;
}

// Throws PrinterError before anything is drawn when the sheet's faces lack some of its
// characters: a sheet of boxes is no sheet, and the message says which fonts to install.
void CheckSheetFaces() {
    const QString missing = MissingSheetCharacters();
    if (!missing.isEmpty())
        throw PrinterError(U(kInstallFontsMessage).arg(ShownText(missing)).toStdString());
}

// Checks what a press needs before its first page is drawn: where its files go and the faces.
void CheckPress(const TPrinter& printer, bool withAnswers) {
    printer.CheckTarget(withAnswers);
    CheckSheetFaces();
    if (StopRequested()) throw PrinterError(kStoppedBySignalMessage);
}

// Draws the job of `pages` like PrintJob and closes it without delivering it.
HeldJob HoldJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
                const SheetChoices& choices, SheetState& state) {
    CheckPageTexts(pages, state);
    (void)DrawJob(printer, pages, w, h, choices, state, {});
    return printer.CloseDoc();
}

}  // namespace

void PrintJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
              const SheetChoices& choices, SheetState& state) {
    CheckPageTexts(pages, state);
    (void)DrawJob(printer, pages, w, h, choices, state, {});
    printer.EndDoc();
}

void PrintPress(TPrinter& printer, bool withAnswers, const SheetChoices& choices,
                SheetState& state) {
    printer.SetOrientation(PrinterOrientation::Portrait);
    CheckPress(printer, withAnswers);
    const int32_t h = printer.PageHeight();
    const int32_t w = printer.PageWidth();
    if (withAnswers && printer.PrintsToFile()) {
        // A pair of files is put in place together or not at all, so that a failing answer
        // file leaves the earlier pair as it was.
        std::vector<HeldJob> held{
            HoldJob(printer, {SheetPage{false, nullptr, {}}}, w, h, choices, state)};
        {
            const AnswerSheetScope answers(printer);
            held.push_back(HoldJob(printer, {SheetPage{true, nullptr, {}}}, w, h, choices, state));
        }
        printer.Deliver(held);
        return;
    }
    PrintJob(printer, {SheetPage{false, nullptr, {}}}, w, h, choices, state);
    if (!withAnswers) return;
    const AnswerSheetScope answers(printer);
    try {
        PrintJob(printer, {SheetPage{true, nullptr, {}}}, w, h, choices, state);
    } catch (const PrinterError& error) {
        throw PrinterError(AnswerJobFailedMessage(error.what()));
    }
}

std::string SheetNote(const QString& setNote, int32_t number) {
    return setNote.isEmpty() ? std::string()
                             : (setNote + U("　No.") + QString::number(number)).toStdString();
}

bool PrintSet(TPrinter& printer, const std::vector<SetSheet>& sheets, bool withAnswers,
              const SheetChoices& choices, SheetState& state, const QString& note,
              const SetProgress& progress) {
    printer.SetOrientation(PrinterOrientation::Portrait);
    CheckPress(printer, withAnswers);
    const int32_t h = printer.PageHeight();
    const int32_t w = printer.PageWidth();
    const int jobs = withAnswers ? 2 : 1;
    const int total = static_cast<int>(sheets.size()) * jobs + jobs;
    int done = 0;
    const auto goOn = [&] {
        if (StopRequested()) throw PrinterError(kStoppedBySignalMessage);
        return !progress || progress(done, total);
    };
    std::vector<SheetPage> problems;
    for (const SetSheet& sheet : sheets) problems.push_back(SheetPage{false, &sheet, {}});
    // Every text is converted before a job opens, as for a single sheet.
    CheckPageTexts(problems, state);
    const NoteScope noted(printer, note);
    std::vector<HeldJob> held;
    for (int job = 0; job < jobs; ++job) {
        std::vector<SheetPage> pages = problems;
        for (SheetPage& page : pages) {
            page.Answers = job == 1;
            // The teacher's copy says how to print each pupil's sheet again.
            if (page.Answers) page.Note = SheetNote(note, page.Sheet->Number);
        }
        printer.SetAnswerSheet(job == 1);
        try {
            if (!DrawJob(printer, pages, w, h, choices, state, [&] {
                    ++done;
                    return goOn();
                })) {
                printer.SetAnswerSheet(false);
                return false;
            }
            held.push_back(printer.CloseDoc());
        } catch (...) {
            printer.SetAnswerSheet(false);
            throw;
        }
        printer.SetAnswerSheet(false);
    }
    if (!goOn()) return false;
    printer.Deliver(held);
    done = total;
    // Everything is out: a stop asked now takes nothing back.
    if (progress) (void)progress(done, total);
    return true;
}

}  // namespace sumivex
