// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pdf_reader.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

namespace sumivex::testing {
namespace {

using detail::ParseBboxWords;
using detail::ParsePdfInfoPages;

// The head of what pdfinfo prints before the page lines.
constexpr const char kInfoHead[] =
    "Producer:        Qt 6.4.2\nTagged:          no\nPages:           2\nEncrypted:       no\n";

TEST(PdfInfoPagesTest, ReadsEveryPageSizeAndRotation) {
    struct Case {
        const char* name;
        QByteArray pages;
        std::vector<PdfPage> expected;
    };
    // The last case lists pages 9 and 10 ahead of 1 to 8, so it passes only if the result is
    // sorted by number. Its pages 1 to 8 have no rotation line and must come out with 0.
    const Case cases[] = {
        {"one A4 page",
         "Page    1 size:  595.276 x 841.89 pts (A4)\nPage    1 rot:   0\n",
         {{595.276, 841.89, 0}}},
        {"sizes and rotations of their own",
         "Page    1 size:  595 x 842 pts (A4)\nPage    1 rot:   0\n"
         "Page    2 size:  612 x 792 pts (letter)\nPage    2 rot:   90\n"
         "Page    3 size:  419.528 x 595.276 pts\nPage    3 rot:   270\n",
         {{595, 842, 0}, {612, 792, 90}, {419.528, 595.276, 270}}},
        {"ten pages, the page number in a wider column",
         "Page    9 size:  100 x 200 pts\nPage    9 rot:   0\n"
         "Page   10 size:  300 x 400 pts\nPage   10 rot:   180\n"
         "Page    1 size:  1 x 2 pts\nPage    2 size:  1 x 2 pts\nPage    3 size:  1 x 2 pts\n"
         "Page    4 size:  1 x 2 pts\nPage    5 size:  1 x 2 pts\nPage    6 size:  1 x 2 pts\n"
         "Page    7 size:  1 x 2 pts\nPage    8 size:  1 x 2 pts\n",
         {{1, 2, 0},
          {1, 2, 0},
          {1, 2, 0},
          {1, 2, 0},
          {1, 2, 0},
          {1, 2, 0},
          {1, 2, 0},
          {1, 2, 0},
          {100, 200, 0},
          {300, 400, 180}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The head's "Pages:" line says 2 whatever the case holds, and the tail has a "size:" of
        // its own; neither may be taken for a page line.
        const std::vector<PdfPage> pages =
            ParsePdfInfoPages(kInfoHead + c.pages + "File size: 9\n");
        // Fatal, because the loop indexes `expected` by the size of `pages`.
        ASSERT_EQ(pages.size(), c.expected.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Exact comparison works because both sides are the nearest double to the same decimal
            // text.
            EXPECT_DOUBLE_EQ(pages[i].width, c.expected[i].width);
            EXPECT_DOUBLE_EQ(pages[i].height, c.expected[i].height);
            EXPECT_EQ(pages[i].rotation, c.expected[i].rotation);
        }
    }
}

TEST(PdfInfoPagesTest, RefusesOutputWithoutAFullRunOfPages) {
    // In order: no page line at all, a size line without a page number, a list that begins at 2,
    // and one that lacks page 2.
    const QByteArray cases[] = {
        kInfoHead,
        "Page size:  595 x 842 pts\n",
        "Page    2 size:  595 x 842 pts\n",
        "Page    1 size:  595 x 842 pts\nPage    3 size:  595 x 842 pts\n",
    };
    for (const QByteArray& output : cases) {
        SCOPED_TRACE(output.toStdString());
        EXPECT_THROW(ParsePdfInfoPages(output), std::runtime_error);
    }
}

// pdftotext's XHTML around the pages `body`.
QByteArray BboxDocument(const QByteArray& body) {
    // `body` goes in as it stands, with its own page tags and unescaped, so a test can break the
    // document by leaving a tag open. The escaped "&amp;" in the head is there to be read past.
    return R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"><html xmlns="http://www.w3.org/1999/xhtml">
<head>
<title></title>
<meta name="Producer" content="Qt 6.4.2 &amp; more"/>
</head>
<body>
<doc>
)" + body + "</doc>\n</body>\n</html>\n";
}

TEST(BboxWordsTest, ReadsWordsWithTheirPagesAndBoxes) {
    // The middle page is empty, so the Japanese word gets page 3 only if pages are counted without
    // regard to their words. The second word checks that entities are decoded, the third that
    // numbers without a decimal point are read.
    const QByteArray body = R"(  <page width="595.276000" height="841.890000">
    <word xMin="56.700000" yMin="70.125000" xMax="92.250000" yMax="82.500000">Sumivo</word>
    <word xMin="100.000000" yMin="70.125000" xMax="110.500000" yMax="82.500000">1&amp;2&lt;3&gt;4</word>
  </page>
  <page width="595.276000" height="841.890000">
  </page>
  <page width="841.890000" height="595.276000">
    <word xMin="10" yMin="20" xMax="30.5" yMax="40.25">計算しましょう</word>
  </page>
)";
    const std::vector<PdfWord> words = ParseBboxWords(BboxDocument(body));
    struct Expected {
        int page;
        double xMin, yMin, xMax, yMax;
        const char* text;
    };
    const Expected expected[] = {
        {1, 56.7, 70.125, 92.25, 82.5, "Sumivo"},
        {1, 100, 70.125, 110.5, 82.5, "1&2<3>4"},
        {3, 10, 20, 30.5, 40.25, "計算しましょう"},
    };
    // Keeps the loop below from reading past the end of `expected`.
    ASSERT_EQ(words.size(), std::size(expected));
    for (size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(words[i].page, expected[i].page);
        EXPECT_DOUBLE_EQ(words[i].xMin, expected[i].xMin);
        EXPECT_DOUBLE_EQ(words[i].yMin, expected[i].yMin);
        EXPECT_DOUBLE_EQ(words[i].xMax, expected[i].xMax);
        EXPECT_DOUBLE_EQ(words[i].yMax, expected[i].yMax);
        EXPECT_EQ(words[i].text, QString::fromUtf8(expected[i].text));
    }
}

TEST(BboxWordsTest, ADocumentOfEmptyPagesHasNoWords) {
    // Having no words is a valid answer as long as the document element is there.
    EXPECT_TRUE(
        ParseBboxWords(BboxDocument("  <page width=\"1\" height=\"2\">\n  </page>\n")).empty());
}

TEST(BboxWordsTest, RefusesWhatIsNoWordList) {
    // The first two are not XML and the third has no "doc" element. The fourth leaves its page
    // open after a complete word, which must not be returned as a partial result. The others have
    // a word outside a page, a missing yMax and a yMin that is no number.
    const QByteArray cases[] = {
        "",
        "no word list",
        "<html><body></body></html>",
        BboxDocument("  <page><word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">a</word>\n"),
        BboxDocument("  <word xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">a</word>\n"),
        BboxDocument("  <page><word xMin=\"1\" yMin=\"2\" xMax=\"3\">a</word></page>\n"),
        BboxDocument("  <page><word xMin=\"1\" yMin=\"x\" xMax=\"3\" yMax=\"4\">a</word></page>\n"),
    };
    for (const QByteArray& xhtml : cases) {
        SCOPED_TRACE(xhtml.toStdString());
        EXPECT_THROW(ParseBboxWords(xhtml), std::runtime_error);
    }
}

// A PDF of two pages: A4 portrait with a word and a black square 1 inch from its top left
// corner, then A5 landscape with a Japanese line; no margins, 72 dots per inch, so that
// device coordinates are points.
class PdfReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running on a file that was never
        // made.
        ASSERT_TRUE(dir_.isValid());
        // The blank in the name checks that the path reaches the tools as one argument.
        path_ = dir_.filePath(QStringLiteral("two pages.pdf"));
        QPdfWriter writer(path_);
        writer.setResolution(72);
        // Set before painting begins, so that it already holds for the first page.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        ASSERT_TRUE(painter.begin(&writer));
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 20));
        painter.drawText(100, 300, QStringLiteral("Sumivo"));
        painter.fillRect(72, 72, 72, 72, Qt::black);
        // A layout set between pages takes effect with the next newPage, so the order of these two
        // calls matters.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
        ASSERT_TRUE(writer.newPage());
        painter.drawText(50, 100, QStringLiteral("計算しましょう"));
        // Ending the painting completes the file, which the tests then hand to other processes.
        ASSERT_TRUE(painter.end());
    }

    // Removes the directory and its files along with the fixture; googletest builds a new fixture,
    // and so a new PDF, for each test.
    QTemporaryDir dir_;
    QString path_;
};

TEST_F(PdfReaderTest, ListsThePagesWithTheirSizes) {
    const std::vector<PdfPage> pages = PdfReader(path_).Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, 595.28, 0.5);
    EXPECT_NEAR(pages[0].height, 841.89, 0.5);
    // Landscape shows as swapped sides, 595.28 by 419.53 points, and not as a rotation, which
    // stays 0 below.
    EXPECT_NEAR(pages[1].width, 595.28, 0.5) << "A5 landscape";
    EXPECT_NEAR(pages[1].height, 419.53, 0.5);
    EXPECT_EQ(pages[0].rotation, 0);
    EXPECT_EQ(pages[1].rotation, 0);
}

TEST_F(PdfReaderTest, FindsEachWordOnItsPageAtItsPlace) {
    const PdfReader reader(path_);
    const std::vector<PdfWord> words = reader.Words();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].page, 1);
    EXPECT_EQ(words[0].text, QStringLiteral("Sumivo"));
    // The text was drawn at x = 100; the tolerance leaves room for the gap between that origin and
    // the box.
    EXPECT_NEAR(words[0].xMin, 100, 2);
    EXPECT_LT(words[0].yMin, 300) << "the box reaches above the base line";
    // y grows downwards from the top of the page, so a box around a base line at 300 begins above
    // it, at a smaller y, and ends near it or below.
    EXPECT_GT(words[0].yMax, 295);
    EXPECT_GT(words[0].xMax, words[0].xMin + 40);
    EXPECT_EQ(words[1].page, 2);
    EXPECT_EQ(words[1].text, QStringLiteral("計算しましょう"));
    EXPECT_NEAR(words[1].xMin, 50, 2);

    EXPECT_EQ(reader.PageTexts(1), QStringList{QStringLiteral("Sumivo")});
    EXPECT_EQ(reader.PageTexts(2), QStringList{QStringLiteral("計算しましょう")});
    // Past the last page there are simply no words, whereas rendering page 3 is an error.
    EXPECT_TRUE(reader.PageTexts(3).isEmpty());
}

TEST_F(PdfReaderTest, RendersAPageAtTheAskedResolution) {
    const PdfReader reader(path_);
    // At 72 dots per inch a pixel is a point. The square covers 72 to 144 both ways, so 108 is its
    // middle, 60 lies 12 pixels to its left and 150 lies 6 below it.
    const QImage first = reader.RenderPage(1, 72);
    EXPECT_NEAR(first.width(), 595, 1);
    EXPECT_NEAR(first.height(), 842, 1);
    EXPECT_EQ(QColor(first.pixel(108, 108)), QColor(Qt::black)) << "inside the square";
    EXPECT_EQ(QColor(first.pixel(60, 108)), QColor(Qt::white)) << "left of the square";
    EXPECT_EQ(QColor(first.pixel(108, 150)), QColor(Qt::white)) << "below the square";

    // Twice the resolution doubles the sides: 595.28 points give about 1191 pixels and 419.53
    // about 839.
    const QImage second = reader.RenderPage(2, 144);
    EXPECT_NEAR(second.width(), 1191, 2);
    EXPECT_NEAR(second.height(), 839, 2);
    // Pixel 216 at 144 dots per inch is point 108, the middle of the square on page 1, so black
    // here would mean that the wrong page was drawn.
    EXPECT_EQ(QColor(second.pixel(216, 216)), QColor(Qt::white)) << "no square on page 2";
}

TEST_F(PdfReaderTest, ToolFailuresAreErrors) {
    // Constructing a reader does not touch the file, so the failure comes with each call.
    const PdfReader missing(dir_.filePath(QStringLiteral("missing.pdf")));
    EXPECT_THROW(missing.Pages(), std::runtime_error);
    EXPECT_THROW(missing.Words(), std::runtime_error);
    EXPECT_THROW(missing.RenderPage(1, 72), std::runtime_error);
    EXPECT_THROW(PdfReader(path_).RenderPage(3, 72), std::runtime_error) << "no page 3";
}

}  // namespace
}  // namespace sumivex::testing
