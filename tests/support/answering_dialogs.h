// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "src/ui/settings_dialogs.h"

namespace sumivex::testing {

// Answers the settings file dialogs with a path set by the test instead of showing them, and
// records what was asked, while it lives.
class AnsweringDialogs : public SettingsDialogs {
  public:
    // One dialog that was asked for.
    struct Asked {
        std::string kind;  // "open" or "save"
        QWidget* parent;
        QString folder;
    };

    QString OpenFileName(QWidget* parent, const QString& folder) override {
        asked.push_back({"open", parent, folder});
        return Next();
    }
    QString SaveFileName(QWidget* parent, const QString& folder) override {
        asked.push_back({"save", parent, folder});
        return Next();
    }

    QString answer;  // what every dialog answers; empty as when the user cancels
    // What the next dialogs answer, one each, before `answer` answers the rest.
    std::deque<QString> answers;
    std::vector<Asked> asked;

  private:
    QString Next() {
        if (answers.empty()) return answer;
        QString next = answers.front();
        answers.pop_front();
        return next;
    }

    ScopedSettingsDialogs scope_{*this};
};

}  // namespace sumivex::testing
