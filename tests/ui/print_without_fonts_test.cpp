// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the real window where no font can draw the sheet (an empty fontconfig
// configuration): nothing goes out, and the box says which fonts to install.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTest>
#include <functional>
#include <string>

#include "src/printing/printer.h"
#include "src/rendering/font_faces.h"
#include "src/text/utf8.h"
#include "src/ui/class_set_dialog.h"
#include "src/ui/edit_field.h"
#include "src/ui/error_box_text.h"
#include "tests/support/printing_window.h"
#include "tests/support/window_print.h"

namespace sumivex {
namespace {

// Each case sets the printer's target, presses one way of printing, waits for the print to end,
// and then checks the recorded boxes, the number field, the directory and the queue. The cases
// share one window, directory and print service, so anything left by one also fails the cases
// after it.
class PrintWithoutFontsTest : public testing::PrintingWindowTest {};

TEST_F(PrintWithoutFontsTest, NoPrintOfTheWindowGoesOutAndTheBoxSaysWhichFontsToInstall) {
    const QString missing = MissingSheetCharacters();
    // Guards the setup: with a font that draws the digits, the refusals below would not be put to
    // the test.
    ASSERT_TRUE(missing.contains(QStringLiteral("0123456789"))) << "no font is installed";
    for (EditField* field : {form_->PreI2, form_->BackI2}) field->SetText(QStringLiteral("9"));
    QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
    // Qt passes no click on to a disabled button, so the presses below need it enabled.
    ASSERT_TRUE(form_->PrintOutBtn->isEnabled()) << "the preview is drawn all the same";
    form_->PrnNum->SetText(QStringLiteral("7"));
    // Built from the characters found missing above, so the expected text follows the sheet's own
    // list.
    const std::string told =
        ErrorBoxText(U(kInstallFontsMessage).arg(ShownText(missing)).toStdString());
    struct Case {
        const char* name;
        bool toFile;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"印刷(問題のみ) to the printer", false,
         [&] { QTest::mouseClick(form_->PrintOutBtn, Qt::LeftButton); }},
        {"印刷(解答付き) to the printer", false,
         [&] { QTest::mouseClick(form_->BitBtn2, Qt::LeftButton); }},
        {"印刷(問題のみ) to a PDF file", true,
         [&] { QTest::mouseClick(form_->PrintOutBtn, Qt::LeftButton); }},
        {"印刷(解答付き) to a PDF file", true,
         [&] { QTest::mouseClick(form_->BitBtn2, Qt::LeftButton); }},
        {"a class set to a PDF file", true, [&] { form_->mnuClassSet->trigger(); }},
        {"a class set to the printer", false, [&] { form_->mnuClassSet->trigger(); }},
    };
    ClassSetRequest request;
    request.Sheets = 3;
    dialogs_.answer = request;
    dialogs_.keepKey = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for every case, or a queue case would inherit the file target of the one
        // before.
        if (c.toFile)
            Printer().PrintToFile(dir_.filePath(QStringLiteral("kadai")));
        else
            Printer().PrintToQueue(QString());
        // Emptied before the press, so the count of one below covers this case alone.
        boxes_.boxes.clear();
        c.press();
        QApplication::processEvents();
        ASSERT_TRUE(testing::WaitForPrint(*form_));
        // Stops the test here, as the next lines read the first box.
        ASSERT_EQ(boxes_.boxes.size(), 1u);
        EXPECT_EQ(boxes_.boxes[0].kind, "error");
        EXPECT_EQ(boxes_.boxes[0].text, told);
        EXPECT_EQ(form_->PrnNum->Text(), QStringLiteral("7")) << "the number stays";
        // Looks at the whole directory, not one name, so an answer file beside the problem file
        // would show too.
        EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "no file is written";
        EXPECT_TRUE(service_->Jobs().empty()) << "no job is sent";
    }
}

}  // namespace
}  // namespace sumivex
