// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/printing/cups_client.h"
#include "src/printing/drawing_thread.h"
#include "src/printing/page_surface.h"
#include "src/printing/print_target.h"

class QBuffer;
class QPdfWriter;

namespace sumivex {

// A job drawn whole and not yet delivered: its document with where it goes (TPrinter::CloseDoc).
struct HeldJob {
    QString File;  // the PDF file it is written to; empty when it goes to `Job.Queue`
    QueueJob Job;  // the document, with the queue and options of its job
};

// The messages of the printer's failures (UTF-8).
inline constexpr const char* kNoDefaultPrinterMessage = "デフォルト プリンタが存在しません";
inline constexpr const char* kPrinterNotValidMessage = "選択したプリンタは有効ではありません";
inline constexpr const char* kNotSupportedMessage =
    "選択されたプリンタではサポートされていない機能です";
// The print service could not be reached, or did not answer in time.
inline constexpr const char* kServiceNoAnswerMessage = "印刷サービスが応答しません";

// The message of a PDF file that could not be written, with the `reason` when one is known
// (UTF-8).
std::string PdfNotWrittenMessage(const QString& file, const QString& reason = QString());
// The question whether to replace the PDF files `existing` (one, or both of a pair), named
// as PdfNotWrittenMessage names a file (UTF-8).
std::string ReplaceFilesQuestion(const QStringList& existing);

// The message of an answer job that failed after its problem job had gone out, with the
// answer job's own `message` (UTF-8).
std::string AnswerJobFailedMessage(const std::string& message);

// Raised when the printer cannot do what it is asked; the message is one of the above.
class PrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The orientation of the pages of the next jobs.
enum class PrinterOrientation { Portrait, Landscape };

// The process's printer: the current printer with its settings (the system's default printer
// until the setup dialog chooses another queue or a PDF file), and at most one open job drawn
// through Canvas.
//
// A job is drawn into a PDF document of its own, laid out at kResolution on the paper and the
// printable area of the printer; its texts and lines stay vector, so they are sharp on paper
// at any resolution. Nothing reaches the print service or the file before the job's pages are
// complete: EndDoc checks the document, then writes a PDF file whole or hands the document to
// the print service and waits until the service has taken it into its queue. Every call that
// asks the print service waits for it within a bound of kPrintServiceBound, so a window runs
// its prints on a thread of their own (Reserve); Printing() is true all that time.
class TPrinter {
  public:
    // The resolution of the pages in device pixels per inch.
    static constexpr int kResolution = 300;

    // A printer on the system's default printer; asks the print service nothing yet.
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Sets the orientation of the following jobs and looks up the current printer once for
    // them: whether it exists and takes jobs, and its paper. Throws PrintJobOpenError while a
    // job is open or the print service is asked, PrinterError when there is no usable printer
    // or the print service does not answer.
    void SetOrientation(PrinterOrientation orientation);
    // Width and height of a page's printable area in device pixels, as the last look-up found
    // it (looking the printer up when none has been made). Throw as SetOrientation.
    int PageWidth();
    int PageHeight();
    // The page of the following jobs (paper, printable area, orientation) as the last look-up
    // found it; invalid before any.
    QPageLayout PageLayout() const;

    // The name the next job gets in the print queue (and the title of a PDF file).
    void SetTitle(const QString& title) { title_ = title; }
    const QString& Title() const { return title_; }

    // A note that the next jobs' documents carry after the creator's name in their metadata
    // (empty: none), such as the key of a class set.
    void SetDocumentNote(const QString& note) { note_ = note; }

    // Whether the next jobs carry answer sheets: to a PDF file they go to its answer file
    // (AnswerFileName), to a printer as one copy whatever the copies chosen.
    void SetAnswerSheet(bool answers) { answerSheet_ = answers; }

    // Opens a job with its first page; Canvas draws on it from then on. Throws
    // PrintJobOpenError while a job is open, PrinterError as SetOrientation when no look-up
    // has been made.
    void BeginDoc();
    // Ends the current page of the open job and starts another. Throws PrinterNotReadyError
    // with no job open.
    void NewPage();
    // Ends the job and delivers it: the PDF file is written whole, or the document handed to
    // the print service until it takes the job. Throws PrinterError when no job is open, when
    // the document is incomplete, when the file cannot be written (naming it and why) or when the
    // service refuses the job or does not answer; nothing of the job is left behind then. The
    // job is closed either way.
    void EndDoc();
    // Ends the job like EndDoc, but keeps it for Deliver instead of delivering it. Throws
    // PrinterError (with nothing kept) when no job is open or its document is incomplete.
    HeldJob CloseDoc();
    // Delivers `jobs` all of them or none: the files are written whole beside their names, the
    // jobs for a queue handed over in their order, and only then the files put in place
    // together and the jobs let go. A file that cannot be written, a job the service refuses
    // or does not take in time, or a stop asked by a signal (StopRequested) throws PrinterError
    // as EndDoc does; the earlier files of those names are as they were, nothing new is left
    // and the jobs accepted before it are cancelled. Throws PrintJobOpenError while a job is
    // open.
    void Deliver(const std::vector<HeldJob>& jobs);
    // Throws PrinterError, naming the file and why, when the PDF file of the next jobs or,
    // `withAnswers`, its answer file cannot take a file (TargetFault): a folder, a device, a
    // link to one. Does nothing when the jobs go to a queue.
    void CheckTarget(bool withAnswers) const;
    // Drops an open job: nothing of it reaches the print queue or the file. Does nothing when
    // no job is open.
    void Abort();
    // Whether a job is open, the print service is being asked or a print holds the printer
    // (Reserve). Safe to ask from any thread.
    bool Printing() const;
    // Runs `work`, a print of the window's, on the printer's print thread, which starts at the
    // first call, runs the prints one after another and ends with the printer; Wait on what it
    // returns for its end. The window's prints draw on Canvas there and nowhere else but this
    // thread and the program's main one: what a thread loads of the fonts (the faces read, the
    // glyphs laid out with them) goes when the thread ends, and Canvas keeps its fonts and
    // texts from print to print, so a thread taken by turns from a pool would leave the next
    // print drawing with faces already freed.
    DrawingThread::Work RunPrint(std::function<void()> work);
    // Holds the printer for one print of the window's, drawn and delivered on a thread of its
    // own, from now until Release: meanwhile Printing() is true, so that the choice of printer
    // and file cannot change under the print, and only that print opens jobs. Returns false,
    // holding nothing, when the printer is printing already.
    bool Reserve();
    void Release();

    // The surface of the page: it lives as long as the printer, so font, pen and brush carry
    // over from job to job; it draws only while a job is open.
    PageSurface& Canvas() { return canvas_; }

    // A second job, drawn at the same time as the one open on Canvas: a class set draws its
    // answer job there while its problem job is drawn. It is drawn through BesideCanvas on the
    // printer's drawing thread (RunBeside), and both live as long as the printer, so that what
    // the thread has loaded of the fonts, and the texts the surface has laid out, carry over
    // from set to set as Canvas's do. BeginBeside opens it as BeginDoc opens a job, for the
    // answer sheet's place (its file, one copy) when `answers`; NewBesidePage, CloseBeside
    // and AbortBeside do for it what NewPage, CloseDoc and Abort do, and throw alike. Only
    // from the work of RunBeside, while nothing else changes the printer; Deliver waits for
    // neither job but refuses while either is open.
    void BeginBeside(bool answers);
    void NewBesidePage();
    HeldJob CloseBeside();
    void AbortBeside();
    PageSurface& BesideCanvas() { return besideCanvas_; }
    // Runs `work` on the printer's drawing thread, which starts at the first call and ends with
    // the printer; Wait on what it returns for its end.
    DrawingThread::Work RunBeside(std::function<void()> work);

    // Makes `target` that of the following jobs; a PDF file name gains ".pdf" as PdfFileName
    // adds it. Throws PrintJobOpenError while printing.
    void SetTarget(const PrintTarget& target);
    const PrintTarget& Target() const { return setup_; }

    // Whether jobs go to a PDF file chosen in the setup dialog rather than to a printer.
    bool PrintsToFile() const;
    // The PDF file that jobs go to (empty when they go to a printer).
    QString OutputFileName() const;
    // Sends the following jobs to the PDF file `name` (gaining ".pdf" as there), on A4 paper
    // unless the setup dialog chose another, as a command line asks. Throws PrintJobOpenError
    // while printing.
    void PrintToFile(const QString& name);
    // Sends the following jobs to the queue `name` (empty: the default printer) with its own
    // paper and one copy, as a command line asks. Throws PrintJobOpenError while printing.
    void PrintToQueue(const QString& name);
    // The queue the jobs go to: the one chosen, else the default printer as the last look-up
    // found it (empty before one, and while jobs go to a file).
    QString QueueName() const {
        if (setup_.ToFile) return QString();
        return setup_.Queue.isEmpty() ? queue_ : setup_.Queue;
    }

  private:
    // One job being drawn: its document, the PDF writer that draws into it through `Canvas`,
    // and where it goes.
    struct OpenJob {
        explicit OpenJob(PageSurface& canvas);
        ~OpenJob();
        OpenJob(const OpenJob&) = delete;
        OpenJob& operator=(const OpenJob&) = delete;
        PageSurface& Canvas;
        std::unique_ptr<QBuffer> Document;
        std::unique_ptr<QPdfWriter> Writer;
        QString File;          // the PDF file; empty when it goes to a queue
        bool Answers = false;  // an answer sheet's job
    };

    // Opens `job` on the page of the last look-up, as BeginDoc says.
    void Open(OpenJob& job, bool answers);
    // Ends `job`'s page and starts another.
    void TurnPage(OpenJob& job);
    // Closes `job`, keeping it for Deliver, as CloseDoc says.
    HeldJob Close(OpenJob& job);
    // Drops `job` when it is open.
    void Drop(OpenJob& job);
    // Looks the current printer up and sets page_; throws PrinterError when it is unusable.
    void LookUp();
    // The page of the look-up, looking up when none has been made.
    const QPageLayout& Page();
    // Whether a job is open or the print service is asked: what the print holding the printer
    // may not start a job during.
    bool Busy() const;
    // Drops `job`'s document.
    static void DropDocument(OpenJob& job);
    // The queue, title and options of a job, an answer sheet's when `answers`, for its
    // hand-over.
    QueueJob JobOptions(bool answers) const;

    PrintTarget setup_;
    PageSurface canvas_;
    PageSurface besideCanvas_;
    QString title_;
    QString note_;
    PrinterOrientation orientation_ = PrinterOrientation::Portrait;
    QString queue_;  // the queue taken up: the chosen one, or the default as first found
    std::optional<QPageLayout> page_;
    QString media_;  // the paper named to the service; empty for the queue's default
    bool answerSheet_ = false;
    std::atomic<bool> asking_{false};
    std::atomic<bool> reserved_{false};
    OpenJob job_{canvas_};
    OpenJob beside_{besideCanvas_};
    // Last, so that they end before the jobs and surfaces their work draws on go.
    DrawingThread drawing_;
    DrawingThread printing_;
};

// Where the jobs of `printer` go, as a message shows it: the PDF file, the queue chosen or
// "デフォルト プリンタ", escaped as ShownText does.
QString ShownTarget(const TPrinter& printer);

// The files among the PDF files the next print of `printer` writes, the answer file too
// `withAnswers`, that exist already; none when it prints to a queue.
QStringList ExistingPdfFiles(const TPrinter& printer, bool withAnswers);

// The process's one printer, created at the first call.
TPrinter& Printer();

// Ends the process's printer, so that the next Printer() call makes a new one on the system's
// default printer: at the application's end, before Qt's printing goes, and in tests that
// start from a fresh printer; never while a job is open. Global like the one printer it ends.
void ResetPrinter();

// `chosen` with ".pdf" added unless it ends in ".pdf" (any case): "name.v2" writes
// "name.v2.pdf", so that its answers go to "name.v2_解答.pdf".
QString PdfFileName(const QString& chosen);

// The file an answer sheet goes to when the problem sheet goes to `chosen`: "_解答" before the
// ".pdf" ending (any case), or at the end when there is none.
QString AnswerFileName(const QString& chosen);

}  // namespace sumivex
