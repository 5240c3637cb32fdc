// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window finds the print dialog module, and what 印刷の設定 does when the module is
// missing or broken: it says so in the error box, naming the file and why, and nothing else
// changes; once the module is there again, the setup opens as before.
#include "src/ui/print_dialog_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "src/print_dialog/print_setup.h"
#include "src/printing/printer.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/fmain.h"
#include "src/ui/printer_setup_dialog.h"
#include "src/ui/push_button.h"
#include "tests/support/modal_box_reader.h"
#include "tests/support/printing_window.h"
#include "tests/support/setup_dialog.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::ChooseInSetup;
using testing::kPdfEntry;

// The box's text for a module `file` that could not be loaded, up to the loader's reason.
QString MessageStart(const QString& file) {
    return U("印刷の設定を開けません: 印刷ダイアログのモジュール「") + file +
           U("」を読み込めません (");
}

// A library that is loaded in every test process but is no print dialog module.
QString OtherLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&qVersion), &info) == 0 || info.dli_fname == nullptr)
        return QString();
    return QFile::decodeName(info.dli_fname);
}

TEST(PrintDialogModuleFile, IsTheModuleBuiltBesideTheProgramWhereverTheRunStands) {
    const QString built = QStringLiteral(SUMIVEX_PRINT_DIALOG_BUILT);
    EXPECT_EQ(PrintDialogModuleFile(), built);
    EXPECT_TRUE(QFileInfo(built).isAbsolute());
    EXPECT_EQ(QFileInfo(built).absolutePath(),
              QFileInfo(QStringLiteral(SUMIVEX_PROGRAM)).absolutePath())
        << "beside the program";
    // A module of the same name in the current folder is not the program's.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    QFile decoy(dir.filePath(QFileInfo(built).fileName()));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.close();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString inFolder = PrintDialogModuleFile();
    std::unique_ptr<PrintSetup> setup;
    EXPECT_NO_THROW(setup = LoadPrintSetup());
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(inFolder, built);
    EXPECT_NE(setup, nullptr);
}

TEST(PrintDialogModuleFile, AStandInServesWhileItLivesAndScopesNest) {
    const QString own = PrintDialogModuleFile();
    {
        const ScopedPrintDialogModuleFile outer(QStringLiteral("/nowhere/a.so"));
        EXPECT_EQ(PrintDialogModuleFile(), QStringLiteral("/nowhere/a.so"));
        {
            const ScopedPrintDialogModuleFile inner(QStringLiteral("/nowhere/b.so"));
            EXPECT_EQ(PrintDialogModuleFile(), QStringLiteral("/nowhere/b.so"));
        }
        EXPECT_EQ(PrintDialogModuleFile(), QStringLiteral("/nowhere/a.so"));
    }
    EXPECT_EQ(PrintDialogModuleFile(), own);
}

// The window on a private print service, with the boxes recorded.
class PrintDialogModuleTest : public testing::PrintingWindowTest {};

TEST_F(PrintDialogModuleTest, AModuleThatCannotBeLoadedIsToldAndChangesNothing) {
    struct Case {
        const char* name;
        // Makes the file in `dir` and returns its name.
        std::function<QString(const QTemporaryDir& dir)> make;
        // What the loader's reason must hold.
        QString reason;
    };
    const auto local = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const Case cases[] = {
        {"a missing file",
         [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("print-dialog.so")); },
         local(ENOENT)},
        {"a folder",
         [](const QTemporaryDir& dir) {
             const QString folder = dir.filePath(QStringLiteral("print-dialog.so"));
             return QDir().mkdir(folder) ? folder : QString();
         },
         local(EISDIR)},
        {"a file that is no library",
         [](const QTemporaryDir& dir) {
             QFile file(dir.filePath(QStringLiteral("print-dialog.so")));
             if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
                 return QString();
             return file.fileName();
         },
         QString()},
        // A library the loader takes, without the module's entry.
        {"a library that is no print dialog module",
         [](const QTemporaryDir&) { return OtherLibrary(); },
         QString::fromLatin1(kMakePrintSetupName)},
    };
    const QString caption = form_->windowTitle();
    const QString tip = form_->PrintOutBtn->toolTip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = c.make(dir);
        ASSERT_FALSE(file.isEmpty());
        boxes_.boxes.clear();
        {
            const ScopedPrintDialogModuleFile missing(file);
            QTest::mouseClick(form_->btnSetPrn, Qt::LeftButton);
        }
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        EXPECT_EQ(boxes_.boxes[0].title, QCoreApplication::applicationName().toStdString());
        const QString text = QString::fromStdString(boxes_.boxes[0].text);
        EXPECT_TRUE(text.startsWith(MessageStart(file))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1Char(')'))) << text.toStdString();
        const QString reason = text.mid(MessageStart(file).size()).chopped(1);
        EXPECT_FALSE(reason.trimmed().isEmpty()) << "the loader's reason is given";
        EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        EXPECT_FALSE(reason.contains(file)) << "the file is named once: " << text.toStdString();
        // Nothing was made or changed, and the window goes on.
        EXPECT_EQ(form_->PrinterSetupDialog1, nullptr);
        EXPECT_FALSE(Printer().PrintsToFile());
        EXPECT_TRUE(Printer().Target().Queue.isEmpty());
        EXPECT_EQ(form_->windowTitle(), caption);
        EXPECT_EQ(form_->PrintOutBtn->toolTip(), tip);
        EXPECT_TRUE(form_->isVisible());
        EXPECT_TRUE(form_->btnSetPrn->isEnabled());
    }
    // With the module in its place the next press opens the setup, which works as before.
    boxes_.boxes.clear();
    const QString chosen = dir_.filePath(QStringLiteral("sheet"));
    ChooseInSetup(*form_, kPdfEntry, chosen);
    EXPECT_TRUE(boxes_.boxes.empty());
    ASSERT_NE(form_->PrinterSetupDialog1, nullptr);
    EXPECT_EQ(Printer().OutputFileName(), chosen + QStringLiteral(".pdf"));
    EXPECT_EQ(form_->PrinterSetup().Device().outputFileName(), chosen + QStringLiteral(".pdf"))
        << "the Qt printer names the file the jobs are written under";
    EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("sheet.pdf")));
}

TEST_F(PrintDialogModuleTest, TheSetupMadeOnceStaysWhateverTheModuleFileBecomes) {
    QPrinter& device = form_->PrinterSetup().Device();
    const ScopedPrintDialogModuleFile missing(QStringLiteral("/nonexistent/print-dialog.so"));
    EXPECT_EQ(&form_->PrinterSetup().Device(), &device);
    bool shown = false;
    testing::WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.printer(), &device);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes_.boxes.empty());
}

// The box itself, as Qt shows it over the real window.
class PrintDialogModuleBoxTest : public testing::ShownWindowTest {};

TEST_F(PrintDialogModuleBoxTest, TheErrorBoxSaysTheSetupCannotOpenAndWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("print-dialog.so"));
    const ScopedPrintDialogModuleFile missing(file);
    const testing::SeenBox seen =
        testing::ShowAndRead([&] { QTest::mouseClick(form_->btnSetPrn, Qt::LeftButton); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(seen.title, QCoreApplication::applicationName());
    EXPECT_TRUE(seen.text.startsWith(MessageStart(file))) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << seen.text.toStdString();
    EXPECT_EQ(form_->PrinterSetupDialog1, nullptr);
    EXPECT_TRUE(form_->isVisible());
}

}  // namespace
}  // namespace sumivex
