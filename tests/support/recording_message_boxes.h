// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "src/ui/message_boxes.h"

namespace sumivex::testing {

// Records every beep and box instead of showing it, while it lives.
class RecordingMessageBoxes : public MessageBoxes {
  public:
    // One box that was asked for.
    struct Box {
        std::string kind;  // "warning", "error" or "information"
        std::string text;
        std::string title;
    };

    void Beep() override { ++beeps; }
    void ShowWarning(const std::string& text, const std::string& title) override {
        boxes.push_back({"warning", text, title});
    }
    void ShowError(const std::string& text, const std::string& title) override {
        boxes.push_back({"error", text, title});
    }
    void ShowInformation(const std::string& text, const std::string& title) override {
        boxes.push_back({"information", text, title});
    }

    bool Ask(const std::string& text, const std::string& title) override {
        questions.push_back({"question", text, title});
        return answer;
    }

    int beeps = 0;
    std::vector<Box> boxes;
    // The questions asked, apart from the boxes, and the answer each gets.
    std::vector<Box> questions;
    bool answer = true;

  private:
    ScopedMessageBoxes scope_{*this};
};

}  // namespace sumivex::testing
