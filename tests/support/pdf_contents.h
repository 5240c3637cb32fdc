// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <vector>

namespace sumivex::testing {

// The content stream of every page of the PDF document `pdf`, in page order and decompressed
// (FlateDecode): what each page draws, without the document's metadata, its creation date or the
// bytes of its fonts, so that two documents that draw alike compare equal page by page. Reads
// documents as Qt's PDF writer writes them: a cross-reference table, objects in the open and
// one content stream a page. Throws std::runtime_error, saying what is amiss, otherwise.
std::vector<QByteArray> PageContents(const QByteArray& pdf);

}  // namespace sumivex::testing
