// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that the window maps nothing of Qt Print Support until its printer setup first opens,
// and that the setup then loads the print dialog module, with Print Support, and shows its
// dialog. An executable of its own that links nothing of Print Support, as the program does, so
// that whatever of it is found mapped was loaded by the window.
#include <gtest/gtest.h>
#include <link.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "src/printing/printer.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/print_dialog_module.h"
#include "src/ui/push_button.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/setup_window.h"

namespace sumivex {
namespace {

// The files mapped in this process whose names hold `part`.
std::vector<std::string> Mapped(const std::string& part) {
    struct Search {
        const std::string& part;
        std::vector<std::string> found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find(s.part) != std::string::npos) s.found.push_back(name);
            return 0;
        },
        &search);
    return search.found;
}

// What of Print Support is mapped: its library, its plug-ins and the print dialog module.
std::vector<std::string> PrintSupportMapped() {
    std::vector<std::string> found;
    const std::string module = QFileInfo(PrintDialogModuleFile()).fileName().toStdString();
    for (const std::string& part :
         {std::string("PrintSupport"), std::string("/printsupport/"), std::string("/") + module}) {
        for (const std::string& name : Mapped(part)) found.push_back(name);
    }
    return found;
}

// What was seen of the setup dialog while it was open, before it was cancelled.
struct SeenSetup {
    bool shown = false;
    QString title;
    QString accept;
    std::vector<std::string> mapped;
};

// Presses 印刷の設定 of `form` and reads the setup dialog once it is up, then cancels it.
SeenSetup OpenAndCancel(TForm1& form) {
    SeenSetup seen;
    seen.shown = testing::WithSetupWindow(form, [&](QDialog& dialog) {
        seen.title = dialog.windowTitle();
        if (QAbstractButton* ok = testing::DialogButton(dialog, QDialogButtonBox::AcceptRole))
            seen.accept = ok->text();
        seen.mapped = PrintSupportMapped();
        if (QAbstractButton* cancel = testing::DialogButton(dialog, QDialogButtonBox::RejectRole))
            cancel->click();
    });
    return seen;
}

bool Holds(const std::vector<std::string>& names, const std::string& part) {
    for (const std::string& name : names)
        if (name.find(part) != std::string::npos) return true;
    return false;
}

TEST(PrintDialogLoading, PrintSupportIsMappedOnlyOnceTheSetupFirstOpens) {
    // A run repeated in one process finds the module of its first round still loaded.
    if (Holds(PrintSupportMapped(),
              "/" + QFileInfo(PrintDialogModuleFile()).fileName().toStdString()))
        GTEST_SKIP() << "the setup was opened earlier in this process";
    ASSERT_FALSE(Mapped("libQt6Widgets").empty()) << "the mapped files can be read";
    const testing::PrintService service;
    const testing::RecordingMessageBoxes boxes;
    {
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The window at work: a sheet previewed, its tooltips saying where it prints.
        form.PreI2->SetText(QStringLiteral("9"));
        form.BackI2->SetText(QStringLiteral("9"));
        QTest::mouseClick(form.PreViewBtn, Qt::LeftButton);
        ASSERT_TRUE(form.PrintOutBtn->isEnabled());
        EXPECT_EQ(PrintSupportMapped(), std::vector<std::string>{});
        EXPECT_EQ(form.PrinterSetupDialog1, nullptr);

        const QString caption = form.windowTitle();
        const SeenSetup seen = OpenAndCancel(form);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, U("印刷の設定"));
        EXPECT_EQ(seen.accept, QStringLiteral("OK"));
        EXPECT_TRUE(Holds(seen.mapped, "libQt6PrintSupport.so")) << "Print Support came with it";
        EXPECT_TRUE(Holds(seen.mapped, PrintDialogModuleFile().toStdString()))
            << "the module built beside the program";
        EXPECT_TRUE(boxes.boxes.empty());
        // Cancel changed nothing; the setup stays for the next press, which opens it again.
        EXPECT_NE(form.PrinterSetupDialog1, nullptr);
        EXPECT_EQ(form.windowTitle(), caption);
        EXPECT_FALSE(Printer().PrintsToFile());
        EXPECT_TRUE(OpenAndCancel(form).shown);
    }
    ResetPrinter();
}

}  // namespace
}  // namespace sumivex
