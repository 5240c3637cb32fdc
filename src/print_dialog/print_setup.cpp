// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/print_dialog/print_setup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

namespace sumivex {

namespace {

// Puts `printer` on its queue's default paper. Qt starts every printer on a paper of its own
// (A4) and keeps it on a queue that has no such paper, as a custom size without the queue's
// printable area: the sheet would be laid out on A4 with Qt's margins whatever the queue holds.
void TakeQueuePaper(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return;
    const QPrinterInfo queue(printer);
    if (queue.isNull() || !queue.defaultPageSize().isValid()) return;
    printer.setPageSize(queue.defaultPageSize());
}

// Shows `target` in `dialog` when it is a PDF file. Qt's dialog opens on a printer whatever its
// Qt printer writes to, so that OK without a change would send the next jobs to the printer:
// its printer list is put on its file entry (the last) and its name field on the file.
void OpenOnTarget(QPrintDialog& dialog, const PrintTarget& target) {
    if (!target.ToFile) return;
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (printers == nullptr || name == nullptr || printers->count() == 0) return;
    printers->setCurrentIndex(printers->count() - 1);
    name->setText(target.File);
}

// Puts the dialog on the target each time it is shown, for as long as it lives.
class ShownOnTarget : public QObject {
  public:
    ShownOnTarget(QPrintDialog& dialog, PrintTarget target)
        : dialog_(dialog), target_(std::move(target)) {
        dialog_.installEventFilter(this);
    }
    ~ShownOnTarget() override { dialog_.removeEventFilter(this); }
    ShownOnTarget(const ShownOnTarget&) = delete;
    ShownOnTarget& operator=(const ShownOnTarget&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) OpenOnTarget(dialog_, target_);
        return false;
    }

  private:
    QPrintDialog& dialog_;
    PrintTarget target_;
};

// The paper chosen in the properties of `dialog`'s printer; invalid when they were not opened.
QPageSize ChosenPaper(const QPrintDialog& dialog) {
    const auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (sizes == nullptr) return QPageSize();
    return sizes->currentData().value<QPageSize>();
}

class QtPrintSetup final : public PrintSetup {
  public:
    QPrinter& Device() override;
    void TakePaper(const QPageSize& paper) override;
    PrintTarget Chosen() override;
    void NameFile(const QString& file) override;
    bool Execute(const PrintTarget& current, QWidget* parent) override;

  private:
    std::unique_ptr<QPrinter> device_;
};

QPrinter& QtPrintSetup::Device() {
    if (!device_) {
        device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        TakeQueuePaper(*device_);
    }
    return *device_;
}

void QtPrintSetup::TakePaper(const QPageSize& paper) {
    QPrinter& device = Device();
    if (!paper.isValid() || device.pageLayout().pageSize().isEquivalentTo(paper)) return;
    // Qt keeps the paper when the margins of the old one lie outside the new one's printable
    // area; on the whole page there are none to check.
    const bool full = device.fullPage();
    device.setFullPage(true);
    device.setPageSize(paper);
    device.setFullPage(full);
    // The old paper's margins may lie outside the new one's printable area.
    const QPageLayout page = device.pageLayout();
    const QMarginsF now = page.margins();
    const QMarginsF least = page.minimumMargins();
    device.setPageMargins(
        QMarginsF(std::max(now.left(), least.left()), std::max(now.top(), least.top()),
                  std::max(now.right(), least.right()), std::max(now.bottom(), least.bottom())),
        page.units());
}

PrintTarget QtPrintSetup::Chosen() {
    QPrinter& device = Device();
    PrintTarget target;
    target.ToFile =
        device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty();
    if (target.ToFile) {
        target.File = device.outputFileName();
    } else if (device.outputFormat() == QPrinter::NativeFormat) {
        target.Queue = device.printerName();
    }
    target.Page = device.pageLayout();
    target.Copies = device.copyCount();
    target.Collate = device.collateCopies();
    return target;
}

void QtPrintSetup::NameFile(const QString& file) { Device().setOutputFileName(file); }

bool QtPrintSetup::Execute(const PrintTarget& current, QWidget* parent) {
    // A new dialog every time, so that it opens on the printer's settings as they are now.
    QPrintDialog dialog(&Device(), parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QString::fromUtf8("印刷の設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog's own confirming button says it prints; here it only takes the settings.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QStringLiteral("OK"));
        }
    }
    // As it shows: showing puts the dialog back on its Qt printer's queue.
    ShownOnTarget onTarget(dialog, current);
    if (dialog.exec() != QDialog::Accepted) return false;
    TakePaper(ChosenPaper(dialog));
    return true;
}

}  // namespace

}  // namespace sumivex

// The module's entry, named kMakePrintSetupName: of C linkage, so that the loader finds it by
// that plain name, and the one symbol the module exports.
extern "C" Q_DECL_EXPORT sumivex::PrintSetup* sumivex_make_print_setup() {
    return new sumivex::QtPrintSetup;
}
static_assert(std::is_same_v<decltype(sumivex_make_print_setup), sumivex::MakePrintSetup>);
