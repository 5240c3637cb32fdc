// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace sumivex {

// The file dialogs that ask where a settings file is opened from or saved to, behind one
// interface so that tests answer them instead of a modal dialog.
class SettingsDialogs {
  public:
    virtual ~SettingsDialogs() = default;
    // Asks for an existing settings file over `parent`, starting in `folder`; empty when the
    // user cancels.
    virtual QString OpenFileName(QWidget* parent, const QString& folder) = 0;
    // Asks for the file to save the settings to over `parent`, starting in `folder`; a name
    // without a suffix gets ".sumivex". Empty when the user cancels.
    virtual QString SaveFileName(QWidget* parent, const QString& folder) = 0;
};

// The dialogs in use: Qt's own file dialogs unless a test has installed its own.
SettingsDialogs& CurrentSettingsDialogs();

// Installs `dialogs` as the ones in use while this object lives.
class ScopedSettingsDialogs {
  public:
    explicit ScopedSettingsDialogs(SettingsDialogs& dialogs);
    ~ScopedSettingsDialogs();
    ScopedSettingsDialogs(const ScopedSettingsDialogs&) = delete;
    ScopedSettingsDialogs& operator=(const ScopedSettingsDialogs&) = delete;

  private:
    SettingsDialogs* previous_;
};

}  // namespace sumivex
