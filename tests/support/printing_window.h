// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "src/printing/printer.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/fmain.h"
#include "src/ui/push_button.h"
#include "tests/support/answering_class_set.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/sheet_snapshot.h"

namespace sumivex::testing {

// The real window on a private print service of the test process, with a folder for PDF files,
// the boxes recorded and the class-set dialog answered: the fixture of the tests that print
// through the window. Each case starts from a fresh printer and ends with the window closed and
// the printer reset.
class PrintingWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(PrintService::Kind::WithQueue); }

    // Starts the window afresh, on a fresh printer and a new print service of `kind`.
    void Start(PrintService::Kind kind) {
        form_.reset();
        boxes_.boxes.clear();
        ResetPrinter();
        service_ = std::make_unique<PrintService>(kind);
        ASSERT_TRUE(dir_.isValid());
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    void TearDown() override {
        form_.reset();
        ResetPrinter();
    }

    // Previews a sheet of the choices the fields hold now, which must make one, and keeps what
    // the window's sheet is then in before_.
    void Preview() {
        QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
        ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
        boxes_.boxes.clear();
        before_ = Snapshot(form_->State());
    }

    RecordingMessageBoxes boxes_;
    AnsweringClassSet dialogs_;
    std::unique_ptr<PrintService> service_;
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form_;
    SheetSnapshot before_;
};

}  // namespace sumivex::testing
