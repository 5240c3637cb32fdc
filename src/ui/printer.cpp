// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/printer.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace sumivex {

namespace {

// Draws each print job into a PDF in memory and delivers it, to a file or a print queue, only once
// it is whole. Settings reach setup_ from the dialog's Qt printer through TakeSetup, or from
// PrintToFile and PrintToQueue; LookUp joins them with the orientation into page_, which the size
// calls and BeginDoc share. The order of a job is BeginDoc, drawing with NewPage between pages,
// then EndDoc; CloseDoc and Deliver split that ending so that several jobs can go out together.
// Calls that would change the target or the paper throw while Printing() is true.
std::unique_ptr<TPrinter>& Instance() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

// Whether the print service knows the queue `name` and takes jobs for it. Asking also leaves
// the service's last status at success, so that EndDoc can tell the service's answer to the
// job itself.
bool QueueTakesJobs(const QString& name) {
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (dest == nullptr) return false;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool takes = accepting == nullptr || QByteArray(accepting) != "false";
    cupsFreeDests(1, dest);
    return takes;
}

// Puts `printer` on its queue's default paper. Qt starts every printer on a paper of its own
// (A4) and keeps it on a queue that has no such paper, as a custom size without the queue's
// printable area: the sheet would be laid out on A4 with Qt's margins whatever the queue holds.
void TakeQueuePaper(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return;
    const QPrinterInfo queue(printer);
    if (queue.isNull() || !queue.defaultPageSize().isValid()) return;
    printer.setPageSize(queue.defaultPageSize());
}

}  // namespace

TPrinter::TPrinter() : device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    TakeQueuePaper(*device_);
}

TPrinter::~TPrinter() { Abort(); }

bool TPrinter::PrintsToFile() const {
    return device_->outputFormat() == QPrinter::PdfFormat && !device_->outputFileName().isEmpty();
}

QString TPrinter::OutputFileName() const {
    return PrintsToFile() ? device_->outputFileName() : QString();
}

void TPrinter::SetOutputFileName(const QString& name) {
    if (canvas_.Printing()) throw PrintJobOpenError();
    if (PrintsToFile() && !name.isEmpty()) device_->setOutputFileName(name);
}

void TPrinter::CheckPrinter(bool askService) {
    if (PrintsToFile()) return;
    // Without any printer Qt falls back to PDF output with no file; a printer that has been
    // installed since is taken up as the default.
    if (device_->outputFormat() != QPrinter::NativeFormat || device_->printerName().isEmpty()) {
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        if (fallback.isNull()) throw PrinterError(kNoDefaultPrinterMessage);
        device_->setOutputFormat(QPrinter::NativeFormat);
        device_->setPrinterName(fallback.printerName());
        if (device_->printerName().isEmpty()) throw PrinterError(kNoDefaultPrinterMessage);
        TakeQueuePaper(*device_);
    }
    if (askService && !QueueTakesJobs(device_->printerName()))
        throw PrinterError(kPrinterNotValidMessage);
}

void TPrinter::SetOrientation(PrinterOrientation orientation) {
    if (canvas_.Printing()) throw PrintJobOpenError();
    CheckPrinter(true);
    const auto qt = orientation == PrinterOrientation::Portrait ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape;
    if (!device_->setPageOrientation(qt) || device_->pageLayout().orientation() != qt)
        throw PrinterError(kNotSupportedMessage);
}

int TPrinter::PageWidth() {
    if (!canvas_.Printing()) CheckPrinter(false);
    return device_->width();
}

int TPrinter::PageHeight() {
    if (!canvas_.Printing()) CheckPrinter(false);
    return device_->height();
}

void TPrinter::BeginDoc() {
    if (canvas_.Printing()) throw PrintJobOpenError();
    CheckPrinter(true);
    device_->setDocName(title_);
    device_->setFullPage(false);
    if (!canvas_.BeginDoc(device_.get())) throw PrinterError(kPrinterNotValidMessage);
}

void TPrinter::EndDoc() {
    if (!canvas_.Printing()) return;
    // The page is complete; the window goes on with its events while it is handed over, and a
    // print started meanwhile finds this job open.
    QCoreApplication::processEvents();
    if (!canvas_.Printing()) return;
    const bool toPrinter = !PrintsToFile();
    canvas_.EndDoc();
    if (toPrinter && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw PrinterError(kPrinterNotValidMessage);
}

void TPrinter::Abort() {
    if (!canvas_.Printing()) return;
    if (PrintsToFile()) {
        const QString file = device_->outputFileName();
        canvas_.EndDoc();
        QFile::remove(file);
        return;
    }
    // Qt's print engine cannot abort: it hands the page to the print service when its painter
    // ends. For that moment the service is looked for at a socket that does not exist, so the
    // handing over fails and nothing of the job reaches the queue; Qt then drops its file.
    const QTemporaryDir nowhere;
    const QByteArray socket = (nowhere.path() + QStringLiteral("/none")).toLocal8Bit();
    cupsSetServer(socket.constData());
    canvas_.EndDoc();
    cupsSetServer(nullptr);
}

bool TPrinter::Printing() const { return canvas_.Printing(); }

TPrinter& Printer() {
    std::unique_ptr<TPrinter>& printer = Instance();
    if (!printer) {
        printer = std::make_unique<TPrinter>();
        // The Qt printer must go while the application object still stands.
        static const bool once = [] {
            // The static initializer runs once per process, so a printer made again after
            // ResetPrinter registers no second routine.
            qAddPostRoutine(ResetPrinter);
            return true;
        }();
        (void)once;
    }
    return *printer;
}

void ResetPrinter() { Instance().reset(); }

QString AnswerFileName(const QString& chosen) {
    static const QString kEnding = QStringLiteral(".pdf");
    const QString mark = QString::fromUtf8("_解答");
    // The ending is cut off and put back as typed: "Test.PDF" gives "Test_解答.PDF", while
    // "test.txt" gives "test.txt_解答".
    if (chosen.endsWith(kEnding, Qt::CaseInsensitive))
        return chosen.left(chosen.size() - kEnding.size()) + mark + chosen.right(kEnding.size());
    return chosen + mark;
}

}  // namespace sumivex
