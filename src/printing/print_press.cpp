// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/print_press.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "src/generation/set_sheet.h"
#include "src/generation/sheet_state.h"
#include "src/printing/drawing_thread.h"
#include "src/printing/page_surface.h"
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

// Draws `page` on `canvas`, the sheet of `state` or the page's own put on it first.
// ShowAnswers is 1 only while an answer page is drawn, also when the drawing fails.
void DrawPage(DrawingSurface& canvas, const SheetPage& page, int32_t w, int32_t h,
              const SheetChoices& choices, SheetState& state) {
    if (page.Sheet != nullptr) PutOnState(*page.Sheet, state);
    if (page.Answers) state.ShowAnswers = 1;
    try {
        MakePrint(canvas, w, h, choices, state);
        DrawSheetNote(canvas, page.Note, state);
    } catch (...) {
        state.ShowAnswers = 0;
        throw;
    }
    state.ShowAnswers = 0;
}

// Draws `pages` on `canvas`, `newPage` turning to the next between them and `afterPage` told
// after each; false, with the pages after it left out, once `afterPage` says false.
bool DrawPages(DrawingSurface& canvas, const std::function<void()>& newPage,
               const std::vector<SheetPage>& pages, int32_t w, int32_t h,
               const SheetChoices& choices, SheetState& state,
               const std::function<bool()>& afterPage) {
    bool first = true;
    for (const SheetPage& page : pages) {
        if (!first) newPage();
        first = false;
        DrawPage(canvas, page, w, h, choices, state);
        if (afterPage && !afterPage()) return false;
    }
    return true;
}

// Opens a job on `printer` and draws `pages` into it, `afterPage` told after each page
// (false: the job is dropped and false returned). Leaves the job open when every page is
// drawn; drops it and rethrows when a page fails.
bool DrawJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
             const SheetChoices& choices, SheetState& state,
             const std::function<bool()>& afterPage) {
    printer.BeginDoc();
    try {
        if (!DrawPages(
                printer.Canvas(), [&] { printer.NewPage(); }, pages, w, h, choices, state,
                afterPage)) {
            printer.Abort();
            return false;
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    return true;
}

// The font, pen and brush of a surface, which carry over from page to page and job to job.
struct SurfaceState {
    FontState Font;
    PenState Pen;
    BrushState Brush;
};

SurfaceState StateOf(const DrawingSurface& surface) {
    return {surface.Font(), surface.Pen(), surface.Brush()};
}

void PutState(const SurfaceState& held, DrawingSurface& surface) {
    surface.Font() = held.Font;
    surface.Pen() = held.Pen;
    surface.Brush() = held.Brush;
}

// A surface that draws and measures nothing. What a sheet's drawing leaves in the font, pen and
// brush never hangs on what the texts measure, so drawing on it tells what a job leaves its
// surface holding without the cost of drawing.
class StateOnlySurface : public DrawingSurface {
  public:
    void TextOut(int32_t, int32_t, const std::string&) override {}
    int32_t TextWidth(const std::string&) override { return 0; }
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void MoveTo(int32_t, int32_t) override {}
    void LineTo(int32_t, int32_t) override {}
};

// What a surface holding `start` holds once `pages` are drawn on it from `state`.
SurfaceState StateAfter(const SurfaceState& start, const std::vector<SheetPage>& pages, int32_t w,
                        int32_t h, const SheetChoices& choices, SheetState state) {
    StateOnlySurface surface;
    PutState(start, surface);
    (void)DrawPages(surface, [] {}, pages, w, h, choices, state, {});
    return StateOf(surface);
}

// The steps of a set's answer job, drawn on the printer's drawing thread, as the thread of the
// press sees them: how many pages it has drawn, whether it has ended, whether it is to stop.
class AnswerSteps {
  public:
    // Told by the answer job after each of its pages; whether it is to go on.
    bool PageDrawn() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++pages_;
        }
        changed_.notify_all();
        return !Stopped();
    }
    // Told by the answer job once it is over, drawn whole or not.
    void Ended() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
    }
    // Asks the answer job to stop at its next page.
    void Stop() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    bool Stopped() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return stop_ || StopRequested();
    }
    // The pages drawn so far.
    int Pages() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return pages_;
    }
    // Waits until more than `seen` pages are drawn or the job is over; whether it is over.
    bool WaitPast(int seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return pages_ > seen || ended_; });
        return ended_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int pages_ = 0;
    bool ended_ = false;
    bool stop_ = false;
};

// Stops the answer job and waits for its end however the press leaves: it draws on what the
// press holds.
class AnswerJobEnd {
  public:
    AnswerJobEnd(AnswerSteps& steps, const DrawingThread::Work& work)
        : steps_(steps), work_(work) {}
    ~AnswerJobEnd() {
        steps_.Stop();
        try {
            work_.Wait();
        } catch (...) {
            // The press's own outcome stands; the answer job's failure came after it.
        }
    }
    AnswerJobEnd(const AnswerJobEnd&) = delete;
    AnswerJobEnd& operator=(const AnswerJobEnd&) = delete;

  private:
    AnswerSteps& steps_;
    const DrawingThread::Work& work_;
};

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
    printer.SetTitle(kJobTitle);
    (void)DrawJob(printer, pages, w, h, choices, state, {});
    return printer.CloseDoc();
}

}  // namespace

void PrintJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
              const SheetChoices& choices, SheetState& state) {
    CheckPageTexts(pages, state);
    printer.SetTitle(kJobTitle);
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
    printer.SetTitle(kJobTitle);
    printer.SetAnswerSheet(false);
    std::vector<HeldJob> held;
    if (!withAnswers) {
        if (!DrawJob(printer, problems, w, h, choices, state, [&] {
                ++done;
                return goOn();
            }))
            return false;
        held.push_back(printer.CloseDoc());
    } else {
        // The answer job is drawn at the same time as the problem job, on the printer's second
        // surface and its drawing thread, from the state this thread would have handed it:
        // that surface starts with the font, pen and brush the problem job leaves on Canvas,
        // so that the documents come out as when one surface draws both jobs in turn.
        std::vector<SheetPage> answers = problems;
        for (SheetPage& page : answers) {
            page.Answers = true;
            // The teacher's copy says how to print each pupil's sheet again.
            page.Note = SheetNote(note, page.Sheet->Number);
        }
        SheetState answerState = state;
        const SurfaceState canvasStart = StateOf(printer.Canvas());
        AnswerSteps steps;
        std::optional<HeldJob> answerJob;
        SurfaceState answerEnd;
        const DrawingThread::Work work = printer.RunBeside([&] {
            struct Over {
                AnswerSteps& steps;
                ~Over() { steps.Ended(); }
            } over{steps};
            PageSurface& canvas = printer.BesideCanvas();
            PutState(StateAfter(canvasStart, problems, w, h, choices, answerState), canvas);
            printer.BeginBeside(true);
            try {
                if (!DrawPages(
                        canvas, [&] { printer.NewBesidePage(); }, answers, w, h, choices,
                        answerState, [&] { return steps.PageDrawn(); })) {
                    printer.AbortBeside();
                    return;
                }
                answerEnd = StateOf(canvas);
                answerJob = printer.CloseBeside();
            } catch (...) {
                printer.AbortBeside();
                throw;
            }
        });
        const AnswerJobEnd end(steps, work);
        // The progress is told here, a step for each page of either job as it is drawn.
        int answerPages = 0;
        const auto tell = [&] {
            for (const int drawn = steps.Pages(); answerPages < drawn; ++answerPages) {
                ++done;
                if (!goOn()) return false;
            }
            return true;
        };
        if (!DrawJob(printer, problems, w, h, choices, state, [&] {
                ++done;
                return goOn() && tell();
            }))
            return false;
        held.push_back(printer.CloseDoc());
        for (bool over = false; !over;) {
            over = steps.WaitPast(answerPages);
            if (!tell()) return false;
        }
        work.Wait();
        // Only a signal stops the answer job while this thread waits for it.
        if (!answerJob) throw PrinterError(kStoppedBySignalMessage);
        held.push_back(std::move(*answerJob));
        // As when Canvas has drawn both jobs in turn.
        PutState(answerEnd, printer.Canvas());
        state = answerState;
    }
    if (!goOn()) return false;
    printer.Deliver(held);
    done = total;
    // Everything is out: a stop asked now takes nothing back.
    if (progress) (void)progress(done, total);
    return true;
}

}  // namespace sumivex
