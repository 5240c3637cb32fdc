// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressDialog>
#include <functional>
#include <optional>
#include <vector>

#include "src/ui/class_set_dialog.h"

namespace sumivex::testing {

// Answers the class-set dialog with a request set by the test instead of showing it, records
// what it was asked with, and presses 中止 of the progress at a step chosen by the test, while
// it lives.
class AnsweringClassSet : public ClassSetDialogs {
  public:
    std::optional<ClassSetRequest> Ask(QWidget*, const ClassSetRequest& start) override {
        asked.push_back(start);
        if (!answer) return std::nullopt;
        ClassSetRequest request = *answer;
        if (keepKey) request.Key = start.Key;
        request.First = first.value_or(start.First);
        return request;
    }
    bool Proceed(QProgressDialog& progress, int done, int total) override {
        ++steps;
        if (onStep) onStep(done, total);
        lastTotal = total;
        progress.setMaximum(total);
        progress.setValue(done);
        if (steps == stopAt) progress.cancel();
        return !progress.wasCanceled();
    }

    std::optional<ClassSetRequest> answer;  // nothing: the dialog is cancelled
    bool keepKey = false;                   // answer with the key the dialog was filled with
    std::optional<int32_t> first;           // the first number answered; none: the dialog's
    int stopAt = 0;                         // the step whose 中止 is pressed; 0: none
    std::function<void(int done, int total)> onStep;  // told of each step before it is answered
    int steps = 0;
    int lastTotal = 0;
    std::vector<ClassSetRequest> asked;

  private:
    ScopedClassSetDialogs scope_{*this};
};

}  // namespace sumivex::testing
