// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

#include "src/printing/cups_client.h"
#include "src/ui/fmain.h"

namespace sumivex::testing {

// Waits until the print that `form` runs, if any, has ended and its outcome has been told (a
// box, the sheet number); a print ends within a few bounds of the print service. Whether it
// ended.
inline bool WaitForPrint(const TForm1& form) {
    return QTest::qWaitFor([&] { return !form.PrintRunning(); },
                           static_cast<int>((kPrintServiceBound * 4).count()));
}

}  // namespace sumivex::testing
