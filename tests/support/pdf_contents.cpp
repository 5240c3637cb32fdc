// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pdf_contents.h"

#include <QByteArrayView>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace sumivex::testing {

namespace {

// Takes the content streams out of a PDF held in memory by searching its text. PageContents builds
// an Objects index from the cross-reference table, follows /Root to /Pages, lets CollectPages
// flatten the page tree into object numbers, and then reads the stream behind each page's
// /Contents. The patterns expect the spacing and the generation 0 that Qt writes. A mismatch that
// the checks find goes through Fail, which ends the walk with std::runtime_error.
[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error("not a PDF document as Qt writes one: " + why);
}

// The objects of a document by number, found through its cross-reference table.
class Objects {
  public:
    explicit Objects(const QByteArray& pdf) : pdf_(pdf) {
        if (!pdf.startsWith("%PDF-")) Fail("no PDF header");
        // Searched from the end, because the offset stands in the document's last lines and a
        // stream further up may hold the same word.
        const qsizetype mark = pdf.lastIndexOf("startxref");
        if (mark < 0) Fail("no startxref");
        bool ok = false;
        // Skips the 9 letters of "startxref"; 32 bytes are enough for the line break and the
        // number. "\n1234\n%%EOF" trims to "1234\n%%EOF", whose first line is 1234.
        const qsizetype xref =
            pdf.mid(mark + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || xref < 0 || xref >= pdf.size() || !pdf.mid(xref).startsWith("xref"))
            Fail("startxref does not lead to a cross-reference table");
        // One section: "xref", "0 N", then N entries of "offset generation n|f".
        const QList<QByteArray> lines = pdf.mid(xref, pdf.size() - xref).split('\n');
        const QList<QByteArray> head = lines.value(1).trimmed().split(' ');
        const qsizetype count = head.value(1).toLongLong(&ok);
        // The loop reads lines[i + 2] up to i = count - 1, so count + 2 lines must be there.
        if (head.size() != 2 || !ok || lines.size() < count + 2) Fail("a broken xref section");
        for (qsizetype i = 0; i < count; ++i) {
            // Entries are padded to a fixed width, so the blank at the end has to go before the
            // split.
            const QList<QByteArray> entry = lines[i + 2].trimmed().split(' ');
            if (entry.size() != 3) Fail("a broken xref entry");
            // Free entries ("f") stay out of the map, so that asking for such an object fails in
            // Start.
            if (entry[2] == "n") offsets_[static_cast<int>(i)] = entry[0].toLongLong();
        }
        const qsizetype trailer = pdf.indexOf("trailer", xref);
        if (trailer < 0) Fail("no trailer");
        root_ = Reference(pdf.mid(trailer, mark - trailer), "/Root");
    }

    int Root() const { return root_; }

    // The text of object `number` from its dictionary or value to "endobj" (or "stream").
    QByteArray Head(int number) const {
        const qsizetype at = Start(number);
        qsizetype end = pdf_.indexOf("endobj", at);
        const qsizetype stream = pdf_.indexOf("stream", at);
        // Whichever word comes first ends the object. A stream's dictionary is thus cut off before
        // its binary bytes, while a "stream" in a later object is ignored.
        if (stream >= 0 && (end < 0 || stream < end)) end = stream;
        if (end < 0) Fail("object " + std::to_string(number) + " does not end");
        return pdf_.mid(at, end - at);
    }

    // The bytes of the stream of object `number`, decompressed when it is FlateDecode.
    QByteArray Stream(int number) const {
        const QByteArray head = Head(number);
        static const QRegularExpression kLength(QStringLiteral("/Length\\s+(\\d+)(\\s+0\\s+R)?"));
        const QRegularExpressionMatch length = kLength.match(QString::fromLatin1(head));
        if (!length.hasMatch()) Fail("a stream without a /Length");
        qsizetype size = length.captured(1).toLongLong();
        // "/Length 345" is the size itself; "/Length 12 0 R" matches the second group too, and
        // then object 12 holds the size.
        if (length.capturedLength(2) > 0)
            size = Head(static_cast<int>(size)).trimmed().toLongLong();
        qsizetype data = Start(number) + head.size() + 6;  // past "stream"
        // The line break after the keyword is no part of the data and is not counted in /Length.
        if (pdf_.mid(data, 2) == "\r\n")
            data += 2;
        else if (pdf_.mid(data, 1) == "\n")
            ++data;
        if (size < 0 || data + size > pdf_.size()) Fail("a stream past the document's end");
        const QByteArray bytes = pdf_.mid(data, size);
        if (!head.contains("/FlateDecode")) return bytes;
        // qUncompress takes the size expected ahead of the data, and grows past it as needed.
        const quint32 guess = static_cast<quint32>(std::min<qsizetype>(bytes.size(), 1 << 24) * 8);
        QByteArray sized(4, '\0');
        // Most significant byte first: 100 compressed bytes give a guess of 800, stored as 00 00
        // 03 20.
        for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xff);
        const QByteArray plain = qUncompress(sized + bytes);
        // qUncompress reports failure only by an empty result.
        if (plain.isEmpty() && !bytes.isEmpty())
            Fail("object " + std::to_string(number) + ": its stream does not inflate");
        return plain;
    }

    // The number that `key` refers to ("/Key N 0 R") in `text`.
    static int Reference(const QByteArray& text, const char* key) {
        // The blanks demanded after the key keep "/Page" from matching "/Pages".
        const QRegularExpression pattern(QRegularExpression::escape(QString::fromLatin1(key)) +
                                         QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
        const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
        if (!match.hasMatch()) Fail(std::string("no ") + key + " reference");
        return match.captured(1).toInt();
    }

  private:
    // Where the value of object `number` begins, past "N 0 obj".
    qsizetype Start(int number) const {
        const auto found = offsets_.find(number);
        if (found == offsets_.end()) Fail("no object " + std::to_string(number));
        const QByteArray opening = QByteArray::number(number) + " 0 obj";
        // Catches a table whose offsets have shifted before wrong bytes are read as the object.
        if (!pdf_.mid(found->second).startsWith(opening))
            Fail("object " + std::to_string(number) + " is not where the xref says");
        return found->second + opening.size();
    }

    // Only a reference: the caller's bytes must outlive this object.
    const QByteArray& pdf_;
    std::map<int, qsizetype> offsets_;
    int root_ = 0;
};

// Appends the pages under the page tree node `node` to `pages`, in order.
void CollectPages(const Objects& objects, int node, std::vector<int>& pages, int depth) {
    // Ends the recursion when /Kids lead back to a node above them.
    if (depth > 32) Fail("a page tree too deep");
    const QByteArray head = objects.Head(node);
    // "/Type /Page" is also the beginning of "/Type /Pages", so the longer name has to be tested
    // first.
    if (!head.contains("/Type /Pages")) {
        if (!head.contains("/Type /Page")) Fail("a page tree node that is no page");
        pages.push_back(node);
        return;
    }
    static const QRegularExpression kKids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch kids = kKids.match(QString::fromLatin1(head));
    if (!kids.hasMatch()) Fail("a page tree node without /Kids");
    static const QRegularExpression kReference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    // Each kid is followed to its leaves before the next one, which yields page order.
    for (const QRegularExpressionMatch& kid : kReference.globalMatch(kids.captured(1)))
        CollectPages(objects, kid.captured(1).toInt(), pages, depth + 1);
}

}  // namespace

std::vector<QByteArray> PageContents(const QByteArray& pdf) {
    const Objects objects(pdf);
    const int pagesNode = Objects::Reference(objects.Head(objects.Root()), "/Pages");
    std::vector<int> pages;
    CollectPages(objects, pagesNode, pages, 0);
    std::vector<QByteArray> contents;
    for (const int page : pages)
        contents.push_back(objects.Stream(Objects::Reference(objects.Head(page), "/Contents")));
    return contents;
}

}  // namespace sumivex::testing
