// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/error_box_text.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace sumivex {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (text.empty()) return text;
    // The last byte of a UTF-8 text is ASCII exactly when its last character is; every other
    // character has a code above U+007F and so above ".".
    const auto last = static_cast<unsigned char>(text.back());
    if (last >= 0x80 || last > '.') text += '.';
    return text;
}

QString ElideMiddle(const QString& text, qsizetype keep) {
    // No text has more characters than UTF-16 units.
    if (keep < 0) keep = 0;
    if (text.size() <= keep) return text;
    std::vector<qsizetype> ends;  // where each character ends
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.push_back(at);
    const auto count = static_cast<qsizetype>(ends.size());
    if (count <= keep) return text;
    const qsizetype head = keep - keep / 2;
    const qsizetype tail = keep / 2;
    const qsizetype headEnd = head == 0 ? 0 : ends[static_cast<size_t>(head - 1)];
    const qsizetype tailStart = ends[static_cast<size_t>(count - tail - 1)];
    return text.left(headEnd) + QChar(0x2026) + text.mid(tailStart);
}

}  // namespace sumivex
