// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pdf_reader.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>
#include <utility>

#if !defined(SUMIVEX_PDFINFO_PATH) || !defined(SUMIVEX_PDFTOTEXT_PATH) || \
    !defined(SUMIVEX_PDFTOPPM_PATH)
#error "the paths of pdfinfo, pdftotext and pdftoppm must be defined"
#endif

namespace sumivex::testing {
namespace {

// Turns the output of pdfinfo, pdftotext and pdftoppm into pages, words and images. PdfReader
// holds only a path: a call starts a process through Run, waits for it and hands its standard
// output to ParsePdfInfoPages, ParseBboxWords or QImage. Nothing is cached, so PageTexts runs
// pdftotext over the whole document each time. The two parsers take bytes and start no process, so
// they can be tested on literal text. Tools that fail and output that cannot be read both end in
// std::runtime_error.
constexpr int kToolTimeoutMs = 60000;

// Runs `program` with `arguments` and returns what it wrote on its standard output; throws with
// its error output when it cannot run or fails.
QByteArray Run(const char* program, const QStringList& arguments) {
    QProcess process;
    // Starts from the tests' own environment, so that the tools keep settings such as the library
    // and font paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Numbers with a decimal point whatever the tests' locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list without a shell, so a path with spaces stays one
    // argument. The joined command below serves only the messages.
    process.start(QString::fromLocal8Bit(program), arguments);
    const QString command =
        QString::fromLocal8Bit(program) + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    // False both when the program could not start and when the time ran out.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed.
        process.waitForFinished();
        throw std::runtime_error(
            (command + QStringLiteral(": ") + process.errorString()).toStdString());
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error((command +
                                  QStringLiteral(" failed (%1): ").arg(process.exitCode()) +
                                  QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    }
    return process.readAllStandardOutput();
}

// The number attribute `name` of the current element; throws when it is missing or no number.
double NumberAttribute(const QXmlStreamReader& reader, QLatin1StringView name) {
    bool ok = false;
    // A missing attribute gives an empty value, which fails the conversion just as a word would.
    // `name` must come from a literal, since the message below reads its data up to the
    // terminating zero.
    const double value = reader.attributes().value(name).toDouble(&ok);
    if (!ok)
        throw std::runtime_error("pdftotext word without a number " + std::string(name.data()));
    return value;
}

}  // namespace

namespace detail {

std::vector<PdfPage> ParsePdfInfoPages(const QByteArray& output) {
    // The multiline option lets ^ match at each line, and \s+ takes up the padding before the page
    // number. A "Page size:" line without a number does not match.
    static const QRegularExpression kSize(
        QStringLiteral(R"(^Page\s+(\d+) size:\s+([0-9.]+) x ([0-9.]+) pts)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression kRotation(QStringLiteral(R"(^Page\s+(\d+) rot:\s+(\d+))"),
                                              QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(output);
    // Keyed by page number, so the lines may come in any order; a repeated size line overwrites
    // the earlier one.
    QMap<int, PdfPage> pages;
    for (auto match = kSize.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        PdfPage& page = pages[m.captured(1).toInt()];
        page.width = m.captured(2).toDouble();
        page.height = m.captured(3).toDouble();
    }
    for (auto match = kRotation.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        // Looks up without inserting, so that a rotation line alone does not create a page. A page
        // without such a line keeps rotation 0.
        const auto page = pages.find(m.captured(1).toInt());
        if (page != pages.end()) page->rotation = m.captured(2).toInt();
    }
    // Has to come first, since firstKey and lastKey need a map that is not empty. Pages 1 and 3
    // alone would give a last key of 3 against a size of 2, and be refused below.
    if (pages.isEmpty()) throw std::runtime_error("pdfinfo listed no page sizes");
    // Pages numbered 1..N, none missing.
    if (pages.firstKey() != 1 || pages.lastKey() != pages.size())
        throw std::runtime_error("pdfinfo listed pages out of sequence");
    // The map's iterators yield its values in ascending key order, so the page numbers drop out
    // here.
    return {pages.begin(), pages.end()};
}

std::vector<PdfWord> ParseBboxWords(const QByteArray& xhtml) {
    QXmlStreamReader reader(xhtml);
    std::vector<PdfWord> words;
    int page = 0;
    bool document = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = reader.name();
        if (name == QLatin1StringView("doc")) {
            document = true;
        } else if (name == QLatin1StringView("page")) {
            // The element carries no number, so pages are counted as they open; a page without
            // words counts as well.
            ++page;
        } else if (name == QLatin1StringView("word")) {
            if (page == 0) throw std::runtime_error("pdftotext word outside a page");
            PdfWord word;
            word.page = page;
            word.xMin = NumberAttribute(reader, QLatin1StringView("xMin"));
            word.yMin = NumberAttribute(reader, QLatin1StringView("yMin"));
            word.xMax = NumberAttribute(reader, QLatin1StringView("xMax"));
            word.yMax = NumberAttribute(reader, QLatin1StringView("yMax"));
            // Must follow the attributes, because it moves the reader on to the closing tag.
            // Entities arrive decoded: "1&amp;2" becomes "1&2".
            word.text = reader.readElementText();
            words.push_back(std::move(word));
        }
    }
    // The loop also ends on a parse error, so the words gathered until then are dropped by
    // throwing.
    if (reader.hasError()) {
        throw std::runtime_error("pdftotext output is not well-formed: " +
                                 reader.errorString().toStdString());
    }
    // Tells well-formed XML of another kind from a document whose pages have no words, which gives
    // an empty list.
    if (!document) throw std::runtime_error("pdftotext output has no document");
    return words;
}

}  // namespace detail

PdfReader::PdfReader(QString path) : path_(std::move(path)) {}

std::vector<PdfPage> PdfReader::Pages() const {
    // A last page beyond the end stands for the last one.
    return detail::ParsePdfInfoPages(
        Run(SUMIVEX_PDFINFO_PATH, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QStringLiteral("2147483647"), path_}));
}

std::vector<PdfWord> PdfReader::Words() const {
    // The final "-" makes pdftotext write to standard output, where Run collects it.
    return detail::ParseBboxWords(
        Run(SUMIVEX_PDFTOTEXT_PATH, {QStringLiteral("-bbox"), path_, QStringLiteral("-")}));
}

QStringList PdfReader::PageTexts(int page) const {
    QStringList texts;
    // A page past the end gives an empty list, not an error.
    for (const PdfWord& word : Words()) {
        if (word.page == page) texts << word.text;
    }
    return texts;
}

namespace {

// Page `page` of the file at `path` drawn by pdftoppm at `dpi` with the `options` given.
QImage Render(const QString& path, int page, int dpi, const QStringList& options) {
    const QString number = QString::number(page);
    // With no output name, pdftoppm writes the image to standard output; the same number as first
    // and last page limits it to one.
    const QByteArray png = Run(
        SUMIVEX_PDFTOPPM_PATH,
        QStringList{QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                    QStringLiteral("-r"), QString::number(dpi)}
            << options << QStringList{QStringLiteral("-png"), QStringLiteral("-singlefile"), path});
    QImage image;
    // A successful exit alone is not enough: output that does not decode as PNG throws too.
    if (!image.loadFromData(png, "PNG"))
        throw std::runtime_error("pdftoppm gave no image of page " + std::to_string(page));
    return image;
}

}  // namespace

QImage PdfReader::RenderPage(int page, int dpi) const { return Render(path_, page, dpi, {}); }

// "-aa" governs the smoothing of text and "-aaVector" that of lines and areas, so both are turned
// off.
QImage PdfReader::RenderPageUnsmoothed(int page, int dpi) const {
    return Render(path_, page, dpi,
                  {QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-gray")});
}

}  // namespace sumivex::testing
