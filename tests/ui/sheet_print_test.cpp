// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a printed sheet shows, read back from the documents a private print service keeps and
// from the PDF files the setup dialog's file entry writes: every cell whole inside the
// printable area of each paper, and the sheet that was previewed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QRadioButton>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/conversion.h"
#include "src/generation/random.h"
#include "src/printing/page_margins.h"
#include "src/printing/printer.h"
#include "src/text/utf8.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/setup_dialog.h"
#include "tests/support/sheet_geometry.h"
#include "tests/support/window_print.h"

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::PdfReader;
using testing::PrintedJob;
using testing::PrintService;
using testing::QueuePaper;
using testing::RecordingMessageBoxes;

// Pages are read at the resolution the printed lines are measured at.
constexpr int kDpi = 300;
constexpr int kDot = testing::kPaperDot;
// The clearance kept inside a queue's printable area, and the margins of a PDF file, in points.
constexpr double kClearance = kClearanceMm * 72 / 25.4;
constexpr double kPdfSide = kUnknownSideMm * 72 / 25.4;
constexpr double kPdfFoot = kUnknownFootMm * 72 / 25.4;

// One cell's grid as a page shows it.
struct CellLines {
    int verticals = 0;    // whole vertical lines, from the grid's top to its foot
    int horizontals = 0;  // horizontal lines across the whole grid
    friend bool operator==(const CellLines&, const CellLines&) = default;
};

std::ostream& operator<<(std::ostream& out, const CellLines& cell) {
    return out << cell.verticals << " verticals, " << cell.horizontals << " horizontals";
}

// A page as it was read: the box its ink lies in, in points, and the cells whose vertical
// lines run from the grid's top to its foot, row by row and left to right.
struct PageReading {
    QRectF ink;
    std::vector<std::vector<CellLines>> rows;
};

// Reads the grids of a page drawn without smoothing at kDpi. A page is laid out at that
// resolution, so a grid line one pixel wide is dotted there, kDot pixels on and kDot off: a
// line runs on over gaps of up to kDot pixels, and is read as dark where it is dark or bridges
// such a gap; a longer gap ends it. The longest vertical lines are the grid lines of
// cells that are whole (the first row is never cut): a line cut at the foot is shorter and
// counts for nothing. A line more than one pixel wide is one line, whatever rows the other
// cells put between its columns. The lines of a row start at one height and are cut into cells
// of the numbers of lines `cellLines` gives, row by row; a cell whose lines do not lie one grid
// column apart gets -1 verticals. A horizontal line is a pixel row that is dark across the
// whole cell, from its left line's first column to its right line's last; the underline of a
// column form leaves the indent free.
PageReading ReadPage(const QImage& rendered, const std::vector<std::vector<int>>& cellLines) {
    const QImage page = rendered.convertToFormat(QImage::Format_Grayscale8);
    const int w = page.width();
    const int h = page.height();
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && page.constScanLine(y)[x] < 128;
    };
    // Whether (x, y) is dark or lies in a gap of at most kDot pixels between dark ones, going
    // by (dx, dy).
    const auto bridged = [&](int x, int y, int dx, int dy) {
        if (dark(x, y)) return true;
        for (int before = 1; before <= kDot; ++before) {
            if (!dark(x - before * dx, y - before * dy)) continue;
            for (int after = 1; before + after - 1 <= kDot; ++after)
                if (dark(x + after * dx, y + after * dy)) return true;
            return false;
        }
        return false;
    };
    const auto downLine = [&](int x, int y) { return bridged(x, y, 0, 1); };
    const auto acrossLine = [&](int x, int y) { return bridged(x, y, 1, 0); };
    PageReading reading;
    int left = w, top = h, right = -1, bottom = -1;
    struct Run {
        int x, top, length;
    };
    std::vector<Run> runs;
    for (int x = 0; x < w; ++x) {
        int start = -1;
        for (int y = 0; y <= h; ++y) {
            if (y < h && dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            const bool d = y < h && downLine(x, y);
            if (d && start < 0) start = y;
            if (!d && start >= 0) {
                runs.push_back({x, start, y - start});
                start = -1;
            }
        }
    }
    if (right < 0) return reading;
    const double point = 72.0 / kDpi;
    reading.ink =
        QRectF(left * point, top * point, (right + 1 - left) * point, (bottom + 1 - top) * point);

    int longest = 0;
    for (const Run& run : runs) longest = std::max(longest, run.length);
    // Whole grid lines, each from its first column to its last: a wide line gives runs side by
    // side, between which the runs of the other rows come.
    struct Line {
        int first, last, top, length;
    };
    std::vector<Line> lines;
    for (const Run& run : runs) {
        // A dotted line may end up to a dot short of the longest, by where its dots fall.
        if (run.length < longest - 2 - kDot) continue;
        const auto beside = std::find_if(lines.rbegin(), lines.rend(), [&](const Line& line) {
            return run.x - line.last == 1 && std::abs(run.top - line.top) <= 1;
        });
        if (beside != lines.rend()) {
            beside->last = run.x;
            continue;
        }
        lines.push_back({run.x, run.x, run.top, run.length});
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.top < b.top; });
    for (size_t first = 0; first < lines.size();) {
        size_t end = first + 1;
        while (end < lines.size() && lines[end].top - lines[end - 1].top <= 3) ++end;
        std::sort(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end),
                  [](const Line& a, const Line& b) { return a.first < b.first; });
        // The lines of a row, cut into the cells the sheet's problems need, left to right.
        const size_t rowIndex = reading.rows.size();
        const std::vector<int> widths =
            rowIndex < cellLines.size() ? cellLines[rowIndex] : std::vector<int>{};
        std::vector<CellLines> row;
        size_t k = first;
        for (size_t cellIndex = 0; k < end; ++cellIndex) {
            const size_t wanted =
                cellIndex < widths.size() ? static_cast<size_t>(widths[cellIndex]) : end - k;
            const size_t last = std::min(end, k + wanted) - 1;
            CellLines cell;
            cell.verticals = static_cast<int>(last - k + 1);
            // One grid column apart, all of them.
            for (size_t j = k + 1; j < last; ++j) {
                const int gap = lines[j + 1].first - lines[j].first;
                if (std::abs(gap - (lines[k + 1].first - lines[k].first)) > 2) cell.verticals = -1;
            }
            const int x1 = lines[k].first;
            const int x2 = lines[last].last;
            bool inLine = false;
            for (int y = std::max(0, lines[k].top - 3);
                 y < std::min(h, lines[k].top + lines[k].length + 3); ++y) {
                int count = 0;
                for (int x = x1; x <= x2; ++x) count += acrossLine(x, y) ? 1 : 0;
                const bool across = count * 100 >= (x2 - x1 + 1) * 97;
                if (across && !inLine) ++cell.horizontals;
                inLine = across;
            }
            row.push_back(cell);
            k = last + 1;
        }
        reading.rows.push_back(row);
        first = end;
    }
    return reading;
}

// The vertical lines of each cell of a sheet of `count` problems, row by row: one more than the
// grid's columns, which are one more than the wider operand's digits.
std::vector<std::vector<int>> LinesOfCells(const SheetState& state, int count) {
    std::vector<std::vector<int>> rows(static_cast<size_t>(count / 3));
    for (int k = 1; k <= count / 3 * 3; ++k) {
        const ProblemSlot& slot = state.Table[k];
        const int wider = static_cast<int>(std::max(slot.FirstText.size(), slot.SecondText.size()));
        rows[static_cast<size_t>((k - 1) / 3)].push_back(wider + 2);
    }
    return rows;
}

// The cells a sheet of `count` problems must show: the vertical lines of each, and four
// horizontal lines.
std::vector<std::vector<CellLines>> WholeCells(const SheetState& state, int count) {
    std::vector<std::vector<CellLines>> rows;
    for (const std::vector<int>& lines : LinesOfCells(state, count)) {
        rows.emplace_back();
        for (const int n : lines) rows.back().push_back({n, 4});
    }
    return rows;
}

// What the user sets before a press, and the press.
struct Press {
    int countItem;  // item of 問題数: 0 to 3 for 9 to 18 problems
    int style;      // item of 問題形式
    int lineWidth;  // position of 枠線の太さ
    bool answers;   // 印刷(解答付き), else 印刷(問題のみ)
};

class SheetPrintTest : public ::testing::Test {
  protected:
    void TearDown() override {
        form_.reset();
        ResetPrinter();
        service_.reset();
    }

    template <typename... Args>
    void Start(Args&&... args) {
        form_.reset();
        ResetPrinter();
        service_.reset();
        service_ = std::make_unique<PrintService>(std::forward<Args>(args)...);
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        RandSeed(20261219);
    }

    // Clicks `button` and waits for the print it starts, if any, to end.
    void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(testing::WaitForPrint(*form_));
    }

    // Every digit of both operands 0 to 9: up to five digits, sums up to six.
    void AllowEveryDigit() {
        for (DigitPlace place :
             {DigitPlace::M, DigitPlace::S, DigitPlace::H, DigitPlace::J, DigitPlace::I}) {
            const std::array<EditField*, 4> fields = form_->BoundFields(place);
            fields[1]->SetText(QStringLiteral("9"));
            fields[3]->SetText(QStringLiteral("9"));
        }
    }

    // Sets the window for `press`, previews a new sheet and presses the print button; returns
    // the documents of its jobs: the kept ones of the queue, or the files of a PDF.
    std::vector<QString> PrintPress(const Press& press, const QString& pdfFile = {}) {
        Click(form_->QPattern->Items()[static_cast<size_t>(press.countItem)]);
        Click(form_->QStyle->Items()[static_cast<size_t>(press.style)]);
        form_->sbLineWidth->SetPosition(press.lineWidth);
        Click(form_->PreViewBtn);
        EXPECT_TRUE(form_->PrintOutBtn->isEnabled());
        const size_t before = pdfFile.isEmpty() ? service_->Jobs().size() : 0;
        Click(press.answers ? static_cast<QWidget*>(form_->BitBtn2) : form_->PrintOutBtn);
        EXPECT_TRUE(boxes_.boxes.empty()) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text);
        std::vector<QString> documents;
        if (!pdfFile.isEmpty()) {
            documents.push_back(pdfFile);
            if (press.answers) documents.push_back(AnswerFileName(pdfFile));
            return documents;
        }
        const size_t count = press.answers ? 2 : 1;
        std::vector<PrintedJob> jobs = service_->WaitForJobs(static_cast<int>(before + count), 10s);
        for (size_t k = before; k < jobs.size(); ++k) documents.push_back(jobs[k].documentPath);
        EXPECT_EQ(documents.size(), count);
        return documents;
    }

    // Checks that `document` is one page of `paper` (any paper when it is null) whose ink lies
    // inside `printable` (in points from the page's top left corner; the whole page when it is
    // null) and shows every cell of the sheet whole.
    void ExpectWholeSheet(const QString& document, const QueuePaper* paper, QRectF printable,
                          int count) {
        ASSERT_TRUE(QFileInfo::exists(document)) << document.toStdString();
        const PdfReader reader(document);
        const auto pages = reader.Pages();
        ASSERT_EQ(pages.size(), 1u);
        if (paper != nullptr) {
            EXPECT_NEAR(pages[0].width, paper->width, 1) << "printed on the queue's paper";
            EXPECT_NEAR(pages[0].height, paper->height, 1);
        }
        if (printable.isNull()) printable = QRectF(0, 0, pages[0].width, pages[0].height);
        const PageReading page =
            ReadPage(reader.RenderPageUnsmoothed(1, kDpi), LinesOfCells(form_->State(), count));
        const double pixel = 72.0 / kDpi;
        EXPECT_TRUE(printable.adjusted(-pixel, -pixel, pixel, pixel).contains(page.ink))
            << "ink from (" << page.ink.left() << ", " << page.ink.top() << ") to ("
            << page.ink.right() << ", " << page.ink.bottom() << ") pt";
        // Every word as the PDF places it, not only as it renders.
        for (const testing::PdfWord& word : reader.Words()) {
            EXPECT_TRUE(printable.contains(
                QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax))))
                << word.text.toStdString() << " at (" << word.xMin << ", " << word.yMin << ") to ("
                << word.xMax << ", " << word.yMax << ") pt";
        }
        EXPECT_EQ(page.rows, WholeCells(form_->State(), count));
    }

    RecordingMessageBoxes boxes_;
    std::unique_ptr<PrintService> service_;
    std::unique_ptr<TForm1> form_;
};

// A paper with its name in the printer description.
struct Paper {
    const char* ppdName;
    double width;
    double height;
};

// Names the paper in test names and messages.
void PrintTo(const Paper& paper, std::ostream* out) { *out << paper.ppdName; }

class PaperPrintTest : public SheetPrintTest, public ::testing::WithParamInterface<Paper> {};

TEST_P(PaperPrintTest, EveryCellPrintsWholeInsideThePrintableArea) {
    const Paper& p = GetParam();
    // The presses: 18 problems in both forms, at the thinnest and the widest line, and 15.
    const Press presses[] = {
        {3, 0, 1, true},
        {3, 1, 4, false},
        {2, 0, 2, false},
    };
    struct Queue {
        const char* name;
        double side;  // hardware margins in points; with none the whole paper is printable
        double end;
    };
    const double mm10 = 10 * 72 / 25.4;
    for (const Queue& queue : {Queue{"18 pt sides, 36 pt head and foot", 18, 36},
                               Queue{"10 mm", mm10, mm10}, Queue{"no hardware margins", 0, 0}}) {
        SCOPED_TRACE(queue.name);
        const QueuePaper paper{p.ppdName,           p.width,   p.height,
                               queue.side,          queue.end, p.width - queue.side,
                               p.height - queue.end};
        Start(paper);
        AllowEveryDigit();
        // The area the queue declares, less the clearance kept inside it.
        const QRectF printable =
            QRectF(queue.side, queue.end, p.width - 2 * queue.side, p.height - 2 * queue.end)
                .adjusted(kClearance, kClearance, -kClearance, -kClearance);
        for (const Press& press : presses) {
            SCOPED_TRACE(::testing::Message() << 3 * press.countItem + 9 << " problems, form "
                                              << press.style << ", width " << press.lineWidth);
            const std::vector<QString> documents = PrintPress(press);
            for (const QString& document : documents)
                ExpectWholeSheet(document, &paper, printable, 3 * press.countItem + 9);
        }
    }

    // The same paper written to a PDF file through the setup dialog.
    SCOPED_TRACE("Print to File (PDF)");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    testing::WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
        testing::Choose(dialog, testing::kPdfEntry, file);
        testing::DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    ASSERT_TRUE(Printer().PrintsToFile());
    // Inside what common printers print: 12.7 mm on every side, 17 mm at the foot.
    const Press press{3, 0, 3, true};
    for (const QString& document : PrintPress(press, file)) {
        const auto pages = PdfReader(document).Pages();
        ASSERT_EQ(pages.size(), 1u);
        const QRectF printable = QRectF(0, 0, pages[0].width, pages[0].height)
                                     .adjusted(kPdfSide, kPdfSide, -kPdfSide, -kPdfFoot);
        ExpectWholeSheet(document, nullptr, printable, 18);
    }
}

// Queues of printers as they are sold, through the window.
TEST_F(SheetPrintTest, EveryCellPrintsWholeOnAnInkjetsOwnPaperAndOnARawQueue) {
    // An inkjet's JIS B5, two points off Qt's, with 47 pt at the foot.
    const QueuePaper inkjet{"B5", 518, 727, 9.6, 47, 518 - 9.6, 727 - 8.5};
    Start(inkjet);
    AllowEveryDigit();
    const QRectF declared(9.6, 8.5, 518 - 2 * 9.6, 727 - 8.5 - 47);
    const Press presses[] = {{3, 0, 1, true}, {3, 1, 2, false}};
    for (const Press& press : presses) {
        for (const QString& document : PrintPress(press)) {
            ExpectWholeSheet(document, &inkjet,
                             declared.adjusted(kClearance, kClearance, -kClearance, -kClearance),
                             18);
        }
    }
    // A raw queue declares nothing: the sheet goes out on A4 inside the margins of a PDF file.
    SCOPED_TRACE("raw queue");
    const QByteArray before = qgetenv("PAPERSIZE");
    qputenv("PAPERSIZE", "a4");
    Start(PrintService::Kind::RawQueue);
    AllowEveryDigit();
    const QueuePaper a4{"A4", 595.3, 841.9, 0, 0, 595.3, 841.9};
    const QRectF safe =
        QRectF(0, 0, a4.width, a4.height).adjusted(kPdfSide, kPdfSide, -kPdfSide, -kPdfFoot);
    for (const QString& document : PrintPress(presses[0]))
        ExpectWholeSheet(document, &a4, safe, 18);
    if (before.isEmpty())
        qunsetenv("PAPERSIZE");
    else
        qputenv("PAPERSIZE", before);
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperPrintTest,
                         ::testing::Values(Paper{"A4", 595, 842}, Paper{"A5", 420, 595},
                                           Paper{"B5", 516, 729}, Paper{"B4", 729, 1032},
                                           Paper{"Letter", 612, 792}, Paper{"Legal", 612, 1008}),
                         [](const ::testing::TestParamInfo<Paper>& paper) {
                             return std::string(paper.param.ppdName);
                         });

// A driverless printer's queue: each paper with margins of its own (4.2, 5 and 10 mm), so that
// Qt's own check of the margins refuses a change of paper in its dialog.
TEST_F(SheetPrintTest, APaperChosenInTheSetupIsThePaperOfTheJob) {
    const auto mm = [](double length) { return length * 72 / 25.4; };
    const auto paper = [&](const char* name, double width, double height, double margin) {
        return QueuePaper{
            name, width, height, mm(margin), mm(margin), width - mm(margin), height - mm(margin)};
    };
    const std::vector<QueuePaper> papers = {paper("A4", 595, 842, 4.2), paper("B5", 516, 729, 5),
                                            paper("Letter", 612, 792, 10),
                                            paper("A3", 842, 1191, 5)};
    Start(papers);
    AllowEveryDigit();
    for (const QueuePaper& chosen : {papers[1], papers[2], papers[3], papers[0]}) {
        SCOPED_TRACE(chosen.name);
        testing::WithSetupDialog(*form_, [&](QPrintDialog& dialog) {
            testing::ChoosePaper(dialog, QString::fromStdString(chosen.name));
            testing::DialogButton(dialog, QDialogButtonBox::AcceptRole)->click();
        });
        const QRectF printable = QRectF(chosen.left, chosen.height - chosen.top,
                                        chosen.right - chosen.left, chosen.top - chosen.bottom)
                                     .adjusted(kClearance, kClearance, -kClearance, -kClearance);
        for (const QString& document : PrintPress(Press{3, 0, 1, false}))
            ExpectWholeSheet(document, &chosen, printable, 18);
    }
}

// How often each word of `texts` occurs.
std::map<QString, int> Count(const QStringList& texts) {
    std::map<QString, int> words;
    for (const QString& text : texts) ++words[text];
    return words;
}

TEST_F(SheetPrintTest, APrintShowsThePreviewedSheetWhateverSignIsChosenSince) {
    Start(PrintService::Kind::WithQueue);
    // Two-digit additions whose second operand is often the larger: as subtractions their
    // answers would be negative.
    for (EditField* field : {form_->PreJ2, form_->PreI2, form_->BackJ2, form_->BackI2})
        field->SetText(QStringLiteral("9"));
    Click(form_->PreViewBtn);
    ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
    const QImage previewed = form_->PaintBox1->Picture();
    Click(form_->MarkCheck->Items()[1]);  // "－"
    Click(form_->BitBtn2);
    ASSERT_TRUE(boxes_.boxes.empty());
    const std::vector<PrintedJob> jobs = service_->WaitForJobs(2, 10s);
    ASSERT_EQ(jobs.size(), 2u);

    // Both pages carry the addition: its title, its signs and, on the second, its sums.
    for (size_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page == 0 ? "problems" : "answers");
        std::map<QString, int> expected = {
            {U("たし算"), 1}, {U("問題No.1"), 1}, {U("計算しましょう"), 1}};
        const auto add = [&](const std::string& text) {
            for (const QChar c : QString::fromStdString(text)) ++expected[QString(c)];
        };
        for (int k = 1; k <= 9; ++k) {
            const ProblemSlot& slot = form_->State().Table[k];
            add(slot.FirstText + slot.SecondText + "+");
            if (page == 1) add(IntToStr(slot.First + slot.Second));
        }
        QStringList texts = PdfReader(jobs[page].documentPath).PageTexts(1);
        texts.removeIf(
            [](const QString& t) { return t.startsWith(U("（")) || t.endsWith(U("）")); });
        EXPECT_EQ(Count(texts), expected);
    }
    // The pane's repaint and the line-width and margin redraws draw the addition too, whichever
    // sign is chosen: they show the same pictures with "－" and with "＋".
    form_->PaintBox1->repaint();
    const QImage repainted = form_->PaintBox1->Picture();
    EXPECT_NE(repainted, previewed) << "the sheet number went up";
    form_->sbLineWidth->SetPosition(2);
    form_->edtLeftMargin->SetText(QStringLiteral("30"));
    const QImage moved = form_->PaintBox1->Picture();
    EXPECT_NE(moved, repainted);
    Click(form_->MarkCheck->Items()[0]);  // "＋"
    form_->PaintBox1->repaint();
    EXPECT_EQ(form_->PaintBox1->Picture(), moved);
    form_->sbLineWidth->SetPosition(1);
    form_->edtLeftMargin->SetText(QStringLiteral("15"));
    EXPECT_EQ(form_->PaintBox1->Picture(), repainted);
    Click(form_->MarkCheck->Items()[1]);  // "－"

    // The next preview makes a subtraction sheet, and that is what prints.
    Click(form_->PreViewBtn);
    Click(form_->PrintOutBtn);
    const std::vector<PrintedJob> after = service_->WaitForJobs(3, 10s);
    ASSERT_EQ(after.size(), 3u);
    const QStringList texts = PdfReader(after[2].documentPath).PageTexts(1);
    EXPECT_TRUE(texts.contains(U("ひき算")));
    EXPECT_EQ(texts.count(QStringLiteral("-")), 9);
    EXPECT_EQ(texts.count(QStringLiteral("+")), 0);
}

}  // namespace
}  // namespace sumivex
