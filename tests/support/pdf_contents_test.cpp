// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pdf_contents.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRect>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace sumivex::testing {
namespace {

// A PDF document of Qt's writer titled `title` with a page for each of `pages`, which draws it.
QByteArray Document(const QString& title,
                    const std::vector<std::function<void(QPainter&)>>& pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter and then the writer before the buffer is read; the
        // cross-reference table and the trailer are written only when painting ends.
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(title);
        QPainter painter(&writer);
        bool first = true;
        for (const auto& page : pages) {
            // Beginning to paint opens the first page, so a new one is asked for only from the
            // second on.
            if (!first) writer.newPage();
            first = false;
            page(painter);
        }
    }
    return buffer.data();
}

void RedSquare(QPainter& painter) { painter.fillRect(QRect(10, 20, 30, 40), QColor(255, 0, 0)); }

// The dash pattern counts in pen widths, here 1. It marks this page's stream as "[3 3 ]", which
// RedSquare's page must not hold.
void DashedLines(QPainter& painter) {
    QPen pen(QColor(0, 0, 0), 1.0, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({3, 3});
    painter.setPen(pen);
    const QLineF lines[] = {QLineF(0, 10.5, 300, 10.5), QLineF(5.5, 0, 5.5, 200)};
    painter.drawLines(lines, 2);
}

TEST(PageContentsTest, GivesWhatEachPageDrawsInPageOrder) {
    const std::vector<QByteArray> pages =
        PageContents(Document(QStringLiteral("two"), {RedSquare, DashedLines}));
    ASSERT_EQ(pages.size(), 2u);
    // In PDF operators, "scn" sets the fill colour, here red, and "re" followed by "f" fills a
    // rectangle given as x, y, width and height.
    EXPECT_TRUE(pages[0].contains("1 0 0 scn")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("10 20 30 40 re\nf")) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("[3 3 ]"));
    EXPECT_TRUE(pages[1].contains("[3 3 ]0  d")) << pages[1].toStdString();
    // Both lines in one path, stroked once.
    EXPECT_TRUE(pages[1].contains("0 10.5000000 m\n300 10.5000000 l\n5.50000000 0 m\n"))
        << pages[1].toStdString();
    // "S" strokes the current path; a second one would mean that the lines were drawn apart.
    EXPECT_EQ(pages[1].count("\nS\n"), 1);
}

TEST(PageContentsTest, DocumentsThatDrawAlikeCompareEqualWhateverTheirMetadata) {
    const QByteArray a = Document(QStringLiteral("a"), {RedSquare, DashedLines});
    const QByteArray b = Document(QStringLiteral("another title"), {RedSquare, DashedLines});
    // The titles must make the bytes differ, or the equality below would prove nothing.
    ASSERT_NE(a, b);
    EXPECT_EQ(PageContents(a), PageContents(b));
    // One page drawn otherwise: that page differs, the other does not.
    const std::vector<QByteArray> other =
        PageContents(Document(QStringLiteral("a"), {RedSquare, [](QPainter& painter) {
                                                        DashedLines(painter);
                                                        // One short extra line is enough to change the
                                                        // second page's stream.
                                                        painter.drawLine(QLineF(0, 0, 1, 1));
                                                    }}));
    const std::vector<QByteArray> first = PageContents(a);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0], first[0]);
    EXPECT_NE(other[1], first[1]);
}

TEST(PageContentsTest, WhatIsNoWholeDocumentOfQtsWriterIsRefused) {
    const QByteArray whole = Document(QStringLiteral("t"), {RedSquare});
    QByteArray moved = whole;
    // Puts a digit before the offset, so that 900 becomes 1900 and no longer leads to the table.
    moved.replace("startxref\n", "startxref\n1");
    QByteArray corrupt = whole;
    // The first bytes of the page's compressed stream.
    corrupt[corrupt.indexOf("stream\n") + 9] = '\xff';
    // "stream\n" has 7 bytes, so 9 and 10 are the third and fourth bytes of data, just past the
    // two-byte zlib header. There 0xff announces a deflate block of the reserved type, which
    // cannot inflate.
    corrupt[corrupt.indexOf("stream\n") + 10] = '\xff';
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no PDF", QByteArray("hello, world")},
        {"cut in half", whole.left(whole.size() / 2)},
        {"its table moved", moved},
        {"a stream that does not inflate", corrupt},
    };
    for (const auto& c : cases) {
        // The halved document has lost its end and with it "startxref"; the first two cases
        // already fail at the header.
        SCOPED_TRACE(c.name);
        EXPECT_THROW(PageContents(c.bytes), std::runtime_error);
    }
}

}  // namespace
}  // namespace sumivex::testing
