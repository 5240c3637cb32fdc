// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

#include "src/rendering/page_surface.h"

class QPrinter;

namespace sumivex {

// The messages of the printer's failures (UTF-8).
inline constexpr const char* kNoDefaultPrinterMessage = "デフォルト プリンタが存在しません";
inline constexpr const char* kPrinterNotValidMessage = "選択したプリンタは有効ではありません";
inline constexpr const char* kNotSupportedMessage =
    "選択されたプリンタではサポートされていない機能です";

// Raised when the printer cannot do what it is asked; the message is one of the above.
class PrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The orientation of the pages of the next jobs.
enum class PrinterOrientation { Portrait, Landscape };

// The process's printer: the current printer with its settings (the system's default printer
// until the setup dialog chooses another, or a PDF file), its page size in device pixels at
// the printer's own resolution, and at most one open job of one page drawn through Canvas.
// A job's document goes to the system's print service when the job ends.
class TPrinter {
  public:
    // A printer on the system's default printer, if there is one.
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Sets the orientation of the following jobs. Throws PrintJobOpenError while a job is
    // open, PrinterError when there is no usable printer or it cannot take the orientation.
    void SetOrientation(PrinterOrientation orientation);
    // Width and height of a page's printable area in device pixels. Throw PrinterError when
    // there is no usable printer.
    int PageWidth();
    int PageHeight();

    // The name the next job gets in the print queue (and the title of a PDF file).
    void SetTitle(const QString& title) { title_ = title; }
    const QString& Title() const { return title_; }

    // Opens a job with its one page; Canvas draws on it from then on. Throws
    // PrintJobOpenError while a job is open, PrinterError when the printer is missing, does not
    // take jobs or cannot be opened.
    void BeginDoc();
    // Ends the page and the job and hands it to the print service. While the page is handed
    // over the window's events are handled, as the print service's progress callback would.
    // Throws PrinterError when the service refused the job; the job is closed either way.
    void EndDoc();
    // Closes an open job without printing it: nothing of it reaches the print queue or the
    // file. Does nothing when no job is open.
    void Abort();
    // Whether a job is open.
    bool Printing() const;

    // The surface of the page: it lives as long as the printer, so font, pen and brush carry
    // over from job to job; it draws only while a job is open.
    PageSurface& Canvas() { return canvas_; }

    // The Qt printer behind it, for the printer setup dialog. Not to be used for a job.
    QPrinter& Device() { return *device_; }

    // Whether jobs go to a PDF file chosen in the setup dialog rather than to a printer.
    bool PrintsToFile() const;
    // The PDF file that jobs go to (empty when they go to a printer).
    QString OutputFileName() const;
    // Sends the following jobs to the PDF file `name`; only while jobs go to a file.
    void SetOutputFileName(const QString& name);

  private:
    // Takes up the default printer when there is none yet and, when `askService`, asks the print
    // service whether the printer exists and takes jobs; throws PrinterError when not.
    void CheckPrinter(bool askService);

    std::unique_ptr<QPrinter> device_;
    PageSurface canvas_;
    QString title_;
};

// The process's one printer, created at the first call.
TPrinter& Printer();

// Ends the process's printer, so that the next Printer() call makes a new one on the system's
// default printer. Only for tests that start from a fresh printer; never while a job is open.
void ResetPrinter();

// The file an answer sheet goes to when the problem sheet goes to `chosen`: "_解答" before the
// ".pdf" ending (any case), or at the end when there is none.
QString AnswerFileName(const QString& chosen);

}  // namespace sumivex
