// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/printer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QSizeF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "src/files/whole_files.h"
#include "src/printing/page_margins.h"
#include "src/printing/stop_signals.h"
#include "src/text/utf8.h"

namespace sumivex {

namespace {

// Never destroyed among the statics at exit: the printer ends with the application object
// (ResetPrinter is a post routine of it). A process that exits without ending its application
// leaves the printer, and the drawing thread it keeps, to the system: ending that thread among
// the statics, after Qt's own, would leave its fonts where Qt can no longer free them.
std::unique_ptr<TPrinter>& Instance() {
    static auto* printer = new std::unique_ptr<TPrinter>();
    return *printer;
}

// Marks the printer as asking the print service while it lives.
class Asking {
  public:
    explicit Asking(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
    ~Asking() { flag_ = false; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

  private:
    std::atomic<bool>& flag_;
};

QPageLayout::Orientation ToQt(PrinterOrientation orientation) {
    return orientation == PrinterOrientation::Portrait ? QPageLayout::Portrait
                                                       : QPageLayout::Landscape;
}

// The paper of a queue's default paper, as exact as the queue gives it (hundredths of a
// millimetre): a driver's paper a point off Qt's is kept as the driver's.
QPageSize PaperOf(const QueueLookUp& queue) {
    return QPageSize(QSizeF(queue.Width / 100.0, queue.Length / 100.0), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

// Whether `a` and `b` are one paper, within 1.5 mm each way: Qt gives a driver's paper as the
// standard one nearest (an inkjet's B5 of 518 x 727 pt as 516 x 729), while papers of
// different names differ by more (JIS and ISO B5 by 6 mm).
bool SamePaper(const QPageSize& a, const QPageSize& b) {
    const QSizeF d = a.size(QPageSize::Millimeter) - b.size(QPageSize::Millimeter);
    return std::abs(d.width()) <= 1.5 && std::abs(d.height()) <= 1.5;
}

// Each edge of `a` or `b`, whichever is wider.
QMarginsF Wider(const QMarginsF& a, const QMarginsF& b) {
    return QMarginsF(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                     std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

// The printable margins the queue declares, in millimetres.
QMarginsF AreaOf(const QueueLookUp& queue) {
    return QMarginsF(queue.Left / 100.0, queue.Top / 100.0, queue.Right / 100.0,
                     queue.Bottom / 100.0);
}

// Writes the PDF files `files` whole and puts them in place together (WriteWholeFiles);
// throws PrinterError naming the file that failed and why otherwise. The one way a PDF file of
// the program is written.
void WritePdfFiles(const std::vector<FileContents>& files) {
    try {
        WriteWholeFiles(files);
    } catch (const FileWriteError& error) {
        throw PrinterError(PdfNotWrittenMessage(error.file(), error.reason()));
    }
}

// Whether `document` is a whole PDF file, from its header to its end-of-file mark.
bool Complete(const QByteArray& document) {
    return document.startsWith("%PDF-") && document.trimmed().endsWith("%%EOF");
}

}  // namespace

std::string PdfNotWrittenMessage(const QString& file, const QString& reason) {
    QString message = QString::fromUtf8("PDF ファイル「") +
                      ShownText(QDir::toNativeSeparators(file)) +
                      QString::fromUtf8("」を書き込めません");
    if (!reason.isEmpty()) message += QStringLiteral(" (") + reason + QLatin1Char(')');
    return message.toStdString();
}

std::string ReplaceFilesQuestion(const QStringList& existing) {
    QStringList named;
    for (const QString& file : existing)
        named << QString::fromUtf8("「") + ShownText(QDir::toNativeSeparators(file)) +
                     QString::fromUtf8("」");
    return (QString::fromUtf8("PDF ファイル") + named.join(QString::fromUtf8("と")) +
            QString::fromUtf8("はすでにあります。置き換えますか?"))
        .toStdString();
}

QStringList ExistingPdfFiles(const TPrinter& printer, bool withAnswers) {
    QStringList existing;
    if (!printer.PrintsToFile()) return existing;
    QStringList files{printer.OutputFileName()};
    if (withAnswers) files << AnswerFileName(printer.OutputFileName());
    for (const QString& file : files)
        if (QFileInfo::exists(file)) existing << file;
    return existing;
}

std::string AnswerJobFailedMessage(const std::string& message) {
    return "問題は印刷されましたが、解答は印刷されませんでした: " + message;
}

TPrinter::OpenJob::OpenJob(PageSurface& canvas) : Canvas(canvas) {}

TPrinter::OpenJob::~OpenJob() = default;

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() {
    Abort();
    AbortBeside();
}

void TPrinter::SetTarget(const PrintTarget& target) {
    if (Printing()) throw PrintJobOpenError();
    setup_ = target;
    if (setup_.ToFile) setup_.File = PdfFileName(setup_.File);
    setup_.Copies = std::max(1, setup_.Copies);
    page_.reset();
}

bool TPrinter::PrintsToFile() const { return setup_.ToFile; }

QString TPrinter::OutputFileName() const { return setup_.ToFile ? setup_.File : QString(); }

void TPrinter::PrintToFile(const QString& name) {
    if (Printing()) throw PrintJobOpenError();
    setup_.ToFile = true;
    setup_.File = PdfFileName(name);
    setup_.Queue.clear();
    page_.reset();
}

void TPrinter::PrintToQueue(const QString& name) {
    if (Printing()) throw PrintJobOpenError();
    setup_ = PrintTarget();
    setup_.Queue = name;
    page_.reset();
}

void TPrinter::LookUp() {
    page_.reset();
    media_.clear();
    if (setup_.ToFile) {
        // Printed later on a printer not known, at 100 %.
        QPageLayout page = setup_.Page
                               ? UnknownPrinterLayout(setup_.Page->pageSize(),
                                                      setup_.Page->margins(QPageLayout::Millimeter))
                               : UnknownPrinterLayout(QPageSize(QPageSize::A4));
        page.setOrientation(ToQt(orientation_));
        page_ = page;
        return;
    }
    QueueLookUp found;
    {
        const Asking asking(asking_);
        found = LookUpQueue(setup_.Queue.isEmpty() ? queue_ : setup_.Queue, kPrintServiceBound);
    }
    switch (found.Result) {
        case QueueLookUp::Outcome::Found:
            break;
        case QueueLookUp::Outcome::NoDefault:
            throw PrinterError(kNoDefaultPrinterMessage);
        case QueueLookUp::Outcome::Refusing:
            queue_ = found.Name;
            throw PrinterError(kPrinterNotValidMessage);
        case QueueLookUp::Outcome::NotFound:
            throw PrinterError(kPrinterNotValidMessage);
        case QueueLookUp::Outcome::NoAnswer:
            throw PrinterError(kServiceNoAnswerMessage);
    }
    queue_ = found.Name;
    const bool chosen = setup_.Page && setup_.Queue == found.Name;
    const bool own = chosen && found.HasArea && SamePaper(setup_.Page->pageSize(), PaperOf(found));
    QPageLayout page;
    if (own) {
        // The queue's own paper chosen: its exact size, and its exact area where the margins
        // chosen (which Qt may have rounded) are not wider.
        page = QueuePageLayout(PaperOf(found),
                               Wider(AreaOf(found), setup_.Page->margins(QPageLayout::Millimeter)));
    } else if (chosen && found.HasArea) {
        // Another paper chosen in the setup dialog, inside the printable area Qt read for it.
        page =
            QueuePageLayout(setup_.Page->pageSize(), setup_.Page->margins(QPageLayout::Millimeter));
    } else if (chosen) {
        // A queue that declares no printable area prints the chosen paper like a PDF file.
        page = UnknownPrinterLayout(setup_.Page->pageSize());
    } else if (found.HasArea) {
        page = QueuePageLayout(PaperOf(found), AreaOf(found));
    } else {
        // A queue that declares no paper (a raw queue), or no printable area for it, gets the
        // paper it names or the system's, inside margins any printer can print.
        page =
            UnknownPrinterLayout(found.HasMedia ? PaperOf(found) : DefaultPaper(QLocale::system()));
    }
    // The queue's default paper needs no name; another is named to the service.
    if ((chosen && !own) || !found.HasMedia) media_ = page.pageSize().key();
    page.setOrientation(ToQt(orientation_));
    page_ = page;
}

const QPageLayout& TPrinter::Page() {
    if (!page_) LookUp();
    return *page_;
}

void TPrinter::SetOrientation(PrinterOrientation orientation) {
    if (Busy()) throw PrintJobOpenError();
    orientation_ = orientation;
    LookUp();
}

int TPrinter::PageWidth() { return Page().paintRectPixels(kResolution).width(); }

int TPrinter::PageHeight() { return Page().paintRectPixels(kResolution).height(); }

QPageLayout TPrinter::PageLayout() const { return page_.value_or(QPageLayout()); }

void TPrinter::Open(OpenJob& job, bool answers) {
    const QPageLayout page = Page();
    job.Document = std::make_unique<QBuffer>();
    job.Document->open(QIODevice::WriteOnly);
    job.Writer = std::make_unique<QPdfWriter>(job.Document.get());
    job.Writer->setResolution(kResolution);
    job.Writer->setPageLayout(page);
    job.Writer->setTitle(title_);
    job.Writer->setCreator(note_.isEmpty() ? QStringLiteral("Sumivex")
                                           : QStringLiteral("Sumivex, ") + note_);
    if (!job.Canvas.BeginDoc(job.Writer.get())) {
        DropDocument(job);
        throw PrinterError(kPrinterNotValidMessage);
    }
    job.Answers = answers;
    if (setup_.ToFile) job.File = answers ? AnswerFileName(setup_.File) : setup_.File;
}

void TPrinter::BeginDoc() {
    if (canvas_.Printing() || asking_) throw PrintJobOpenError();
    Open(job_, answerSheet_);
}

void TPrinter::BeginBeside(bool answers) {
    if (besideCanvas_.Printing() || asking_) throw PrintJobOpenError();
    // The page is looked up before the jobs are drawn, never from the drawing thread.
    if (!page_) throw PrinterError(kPrinterNotValidMessage);
    Open(beside_, answers);
}

void TPrinter::TurnPage(OpenJob& job) {
    if (!job.Canvas.Printing()) throw PrinterNotReadyError();
    job.Canvas.FinishPage();
    job.Writer->newPage();
}

void TPrinter::NewPage() { TurnPage(job_); }

void TPrinter::NewBesidePage() { TurnPage(beside_); }

void TPrinter::DropDocument(OpenJob& job) {
    job.Writer.reset();
    job.Document.reset();
    job.File.clear();
    job.Answers = false;
}

void TPrinter::EndDoc() {
    // A job that has gone (ended by another hand meanwhile) has printed nothing.
    if (!canvas_.Printing()) throw PrinterError(kPrinterNotValidMessage);
    const QString file = job_.File;
    // The hand-over reaches the service while the document's end is written.
    std::optional<PendingJob> pending;
    if (file.isEmpty()) pending.emplace(JobOptions(job_.Answers), kPrintServiceBound);
    const bool ended = canvas_.EndDoc();
    const QByteArray document = job_.Document->data();
    DropDocument(job_);
    const bool whole = ended && Complete(document);
    if (!file.isEmpty()) {
        if (!whole) throw PrinterError(PdfNotWrittenMessage(file));
        WritePdfFiles({FileContents{file, document}});
        return;
    }
    if (!whole) throw PrinterError(kPrinterNotValidMessage);
    HandOver outcome = HandOver::NoAnswer;
    {
        const Asking asking(asking_);
        outcome = pending->Finish(document);
    }
    switch (outcome) {
        case HandOver::Accepted:
            return;
        case HandOver::Refused:
            throw PrinterError(kPrinterNotValidMessage);
        case HandOver::NoAnswer:
            throw PrinterError(kServiceNoAnswerMessage);
    }
}

HeldJob TPrinter::Close(OpenJob& job) {
    if (!job.Canvas.Printing()) throw PrinterError(kPrinterNotValidMessage);
    HeldJob held;
    held.File = job.File;
    held.Job = JobOptions(job.Answers);
    const bool ended = job.Canvas.EndDoc();
    held.Job.Document = job.Document->data();
    DropDocument(job);
    if (!ended || !Complete(held.Job.Document)) {
        throw PrinterError(held.File.isEmpty() ? std::string(kPrinterNotValidMessage)
                                               : PdfNotWrittenMessage(held.File));
    }
    return held;
}

HeldJob TPrinter::CloseDoc() { return Close(job_); }

HeldJob TPrinter::CloseBeside() { return Close(beside_); }

DrawingThread::Work TPrinter::RunBeside(std::function<void()> work) {
    return drawing_.Run(std::move(work));
}

DrawingThread::Work TPrinter::RunPrint(std::function<void()> work) {
    return printing_.Run(std::move(work));
}

void TPrinter::Deliver(const std::vector<HeldJob>& jobs) {
    if (Busy()) throw PrintJobOpenError();
    // Jobs for a queue wait there, held, until all of them are in: a later one refused then
    // takes the earlier ones back before any of them has printed.
    const bool hold = std::count_if(jobs.begin(), jobs.end(),
                                    [](const HeldJob& j) { return j.File.isEmpty(); }) > 1;
    // The files are written beside their names first and put in place together at the end, so
    // that a failing one leaves the earlier files of those names as they were.
    std::vector<FileContents> files;
    for (const HeldJob& held : jobs)
        if (!held.File.isEmpty()) files.push_back(FileContents{held.File, held.Job.Document});
    std::optional<StagedFiles> staged;
    std::vector<std::pair<QString, int>> queued;
    const Asking asking(asking_);
    const auto stopped = [] {
        if (StopRequested()) throw PrinterError(kStoppedBySignalMessage);
    };
    try {
        if (!files.empty()) {
            try {
                staged.emplace(files);
            } catch (const FileWriteError& error) {
                throw PrinterError(PdfNotWrittenMessage(error.file(), error.reason()));
            }
        }
        for (const HeldJob& held : jobs) {
            if (!held.File.isEmpty()) continue;
            stopped();
            QueueJob job = held.Job;
            job.Held = hold;
            PendingJob pending(job, kPrintServiceBound);
            const HandOver outcome = pending.Finish(job.Document);
            if (outcome == HandOver::Accepted) queued.emplace_back(job.Queue, pending.JobId());
            if (outcome == HandOver::Refused) throw PrinterError(kPrinterNotValidMessage);
            if (outcome == HandOver::NoAnswer) throw PrinterError(kServiceNoAnswerMessage);
        }
        // The last moment a stop takes everything back; once the first job is let go, the
        // others follow.
        stopped();
        if (staged) {
            try {
                staged->Commit();
            } catch (const FileWriteError& error) {
                throw PrinterError(PdfNotWrittenMessage(error.file(), error.reason()));
            }
        }
        for (size_t i = 0; i < queued.size() && hold; ++i) {
            if (!ReleaseQueuedJob(queued[i].first, queued[i].second, kPrintServiceBound)) {
                // Those released already print; the others are taken back below.
                queued.erase(queued.begin(), queued.begin() + static_cast<long>(i));
                throw PrinterError(kServiceNoAnswerMessage);
            }
        }
    } catch (...) {
        // All or nothing: the jobs accepted before the failure are taken back, and the files
        // not yet in place go with `staged`.
        for (const auto& [queue, id] : queued)
            if (id > 0) CancelQueuedJob(queue, id, kPrintServiceBound);
        throw;
    }
}

void TPrinter::CheckTarget(bool withAnswers) const {
    if (!setup_.ToFile) return;
    std::vector<QString> files{setup_.File};
    if (withAnswers) files.push_back(AnswerFileName(setup_.File));
    for (const QString& file : files) {
        if (const QString fault = TargetFault(file); !fault.isEmpty())
            throw PrinterError(PdfNotWrittenMessage(file, fault));
    }
}

QueueJob TPrinter::JobOptions(bool answers) const {
    QueueJob job;
    job.Queue = queue_;
    job.Title = title_;
    job.Copies = answers ? 1 : setup_.Copies;
    job.Collate = setup_.Collate;
    job.Media = media_;
    return job;
}

void TPrinter::Drop(OpenJob& job) {
    if (!job.Canvas.Printing()) return;
    (void)job.Canvas.EndDoc();
    DropDocument(job);
}

void TPrinter::Abort() { Drop(job_); }

void TPrinter::AbortBeside() { Drop(beside_); }

bool TPrinter::Busy() const { return canvas_.Printing() || besideCanvas_.Printing() || asking_; }

bool TPrinter::Printing() const { return reserved_ || Busy(); }

bool TPrinter::Reserve() {
    if (Busy()) return false;
    bool expected = false;
    return reserved_.compare_exchange_strong(expected, true);
}

void TPrinter::Release() { reserved_ = false; }

QString ShownTarget(const TPrinter& printer) {
    if (printer.PrintsToFile())
        return ShownText(QDir::toNativeSeparators(printer.OutputFileName()));
    return printer.QueueName().isEmpty() ? QString::fromUtf8("デフォルト プリンタ")
                                         : ShownText(printer.QueueName());
}

TPrinter& Printer() {
    std::unique_ptr<TPrinter>& printer = Instance();
    if (!printer) {
        printer = std::make_unique<TPrinter>();
        // The Qt printer must go while the application object still stands.
        static const bool once = [] {
            qAddPostRoutine(ResetPrinter);
            return true;
        }();
        (void)once;
    }
    return *printer;
}

void ResetPrinter() { Instance().reset(); }

QString PdfFileName(const QString& chosen) {
    if (chosen.isEmpty() || chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return chosen;
    const QString name = QFileInfo(chosen).fileName();
    // A name that ends in its dot gains the ending after it.
    const bool dotted = name.size() > 1 && name.endsWith(QLatin1Char('.'));
    return chosen + (dotted ? QStringLiteral("pdf") : QStringLiteral(".pdf"));
}

QString AnswerFileName(const QString& chosen) {
    static const QString kEnding = QStringLiteral(".pdf");
    const QString mark = QString::fromUtf8("_解答");
    if (chosen.endsWith(kEnding, Qt::CaseInsensitive))
        return chosen.left(chosen.size() - kEnding.size()) + mark + chosen.right(kEnding.size());
    return chosen + mark;
}

}  // namespace sumivex
