// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QImage;

namespace sumivex::testing {

// One page of a PDF document: its size in points (1/72 inch) and its rotation.
struct PdfPage {
    double width = 0;
    double height = 0;
    // Clockwise, in degrees: 0, 90, 180 or 270.
    int rotation = 0;
};

// One word on a page, with its box in points measured from the page's top left corner.
struct PdfWord {
    // 1 for the first page.
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    QString text;
};

// Reads a PDF file, such as a job's kept document, through the poppler tools. Every call runs a
// tool and throws std::runtime_error, with the tool's messages, when it fails.
class PdfReader {
  public:
    // A reader of the file at `path`.
    explicit PdfReader(QString path);

    // The pages in order, with their sizes.
    std::vector<PdfPage> Pages() const;
    // Every word of every page in reading order, the page number ascending.
    std::vector<PdfWord> Words() const;
    // The words of `page` (1 for the first) as texts, in reading order.
    QStringList PageTexts(int page) const;
    // Page `page` (1 for the first) as an image at `dpi` dots per inch.
    QImage RenderPage(int page, int dpi) const;
    // Page `page` as a grey image at `dpi` without smoothing: a pixel that ink touches is dark,
    // so that lines thinner than a pixel show whole and edges stay where the ink ends.
    QImage RenderPageUnsmoothed(int page, int dpi) const;

  private:
    QString path_;
};

namespace detail {

// The pages that `pdfinfo -f 1 -l N` lists in `output`; throws when it lists none.
std::vector<PdfPage> ParsePdfInfoPages(const QByteArray& output);

// The words of the XHTML that `pdftotext -bbox` writes; throws when it is not such a document.
std::vector<PdfWord> ParseBboxWords(const QByteArray& xhtml);

}  // namespace detail

}  // namespace sumivex::testing
