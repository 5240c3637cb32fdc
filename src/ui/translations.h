// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace sumivex {

// Loads Qt's own Japanese texts (the buttons of message boxes, the print dialog) into `app`,
// whatever the user's locale is, since the whole window speaks Japanese, and after them the
// program's own Japanese for the texts of Qt's dialogs that Qt's catalogue lacks. Returns
// false when Qt's catalogue is not installed: Qt's texts then stay English but for ours.
bool InstallJapaneseTranslation(QCoreApplication& app);

}  // namespace sumivex
