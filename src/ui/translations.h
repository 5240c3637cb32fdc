// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace sumivex {

// Loads Qt's own Japanese texts (the buttons of message boxes, the print dialog) into `app`,
// whatever the user's locale is, since the whole window speaks Japanese. Returns false, and
// leaves Qt's English texts, when the translation is not installed.
bool InstallJapaneseTranslation(QCoreApplication& app);

}  // namespace sumivex
