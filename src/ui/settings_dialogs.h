// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "src/ui/stand_in.h"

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

template <>
SettingsDialogs*& StandIn<SettingsDialogs>::Slot();

// The dialogs in use: Qt's own file dialogs unless a test has installed its own.
inline SettingsDialogs& CurrentSettingsDialogs() { return StandIn<SettingsDialogs>::Current(); }

// Installs dialogs of a test's own as the ones in use while it lives.
using ScopedSettingsDialogs = StandIn<SettingsDialogs>::Scope;

}  // namespace sumivex
