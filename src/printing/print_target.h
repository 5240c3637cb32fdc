// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

namespace sumivex {

// Where the following jobs go, as the setup dialog or a command line chose it.
struct PrintTarget {
    bool ToFile = false;  // to a PDF file rather than to a queue
    QString File;         // the PDF file, with ToFile
    QString Queue;        // the queue otherwise; empty for the default printer
    // The paper and margins chosen in the setup dialog; none for the queue's own paper (A4
    // for a PDF file).
    std::optional<QPageLayout> Page;
    int Copies = 1;
    bool Collate = true;
};

}  // namespace sumivex
