// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "src/ui/fmain.h"

namespace sumivex::testing {

// Shows `window`, makes it the active window and tells whether it became so in time.
[[nodiscard]] inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A test of the main window, shown and active before each case and closed after it.
class ShownWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>();
        ASSERT_TRUE(ShowActive(*form_));
    }
    void TearDown() override { form_.reset(); }

    std::unique_ptr<TForm1> form_;
};

}  // namespace sumivex::testing
