// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The left margin and the grid line width on paper: sheets printed through the real window on a
// private print service, read back from the documents the service keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPoint>
#include <QProcess>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/printing/printer.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/window_choices.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/sheet_geometry.h"
#include "tests/support/shown_window.h"
#include "tests/support/window_print.h"

#ifndef SUMIVEX_PDFTOPPM_PATH
#error "SUMIVEX_PDFTOPPM_PATH must name the pdftoppm program"
#endif

namespace sumivex {
namespace {

using namespace std::chrono_literals;
using testing::kFirstRowTop;
using testing::kGridRowHeight;
using testing::PdfReader;
using testing::PdfWord;
using testing::PrintedJob;
using testing::PrintService;
using testing::RecordingMessageBoxes;
using testing::ShowActive;

// The sheet's size in sheet units.
constexpr double kSheetWidth = 320;
constexpr double kSheetHeight = 441;

// How many device pixels `length` sheet units take on a page of `width` x `height` device
// pixels: the sheet is scaled by the smaller of the two ratios, held in single precision, and
// the product rounded to the nearest pixel, halves to even.
int Scaled(double length, int width, int height) {
    const auto scale = static_cast<float>(std::min(width / kSheetWidth, height / kSheetHeight));
    return static_cast<int>(std::nearbyint(static_cast<double>(scale) * length));
}

// The square of `size` device pixels of page 1 of `path` whose top-left corner is `corner`,
// drawn at `dpi` without smoothing, so that each pixel of the image is one device pixel.
QImage RenderPart(const QString& path, int dpi, QPoint corner, int size) {
    QProcess process;
    process.start(QStringLiteral(SUMIVEX_PDFTOPPM_PATH),
                  {QStringLiteral("-f"),          QStringLiteral("1"),
                   QStringLiteral("-l"),          QStringLiteral("1"),
                   QStringLiteral("-r"),          QString::number(dpi),
                   QStringLiteral("-x"),          QString::number(corner.x()),
                   QStringLiteral("-y"),          QString::number(corner.y()),
                   QStringLiteral("-W"),          QString::number(size),
                   QStringLiteral("-H"),          QString::number(size),
                   QStringLiteral("-aa"),         QStringLiteral("no"),
                   QStringLiteral("-aaVector"),   QStringLiteral("no"),
                   QStringLiteral("-gray"),       QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QImage();
    QImage image;
    image.loadFromData(process.readAllStandardOutput(), "PNG");
    return image;
}

bool Dark(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// The dark run of `image` that starts at (x, y) and goes right (`across`) or down.
int DarkRun(const QImage& image, int x, int y, bool across) {
    int n = 0;
    while (Dark(image, across ? x + n : x, across ? y : y + n)) ++n;
    return n;
}

// The first problem's sign as the page shows it: the "+" of the top row that lies furthest left.
const PdfWord* FirstSign(const std::vector<PdfWord>& words, int page) {
    const PdfWord* first = nullptr;
    for (const PdfWord& word : words) {
        if (word.page != page || word.text != QStringLiteral("+")) continue;
        if (first == nullptr || word.yMin < first->yMin - 1 ||
            (std::abs(word.yMin - first->yMin) <= 1 && word.xMin < first->xMin))
            first = &word;
    }
    return first;
}

// What a printed page shows of the first problem.
struct PrintedCell {
    double signX = 0;             // left edge of its "+", in points from the page's left edge
    bool cornerAtMargin = false;  // its grid's top-left corner is where the margin puts it
    int left = 0;                 // device pixels of the grid's left edge
    int top = 0;                  // device pixels of the grid's top edge
    bool solidLeft = false;       // the left edge is dark all the way down its first row
    int leftDots = 0;             // dark pixels of the left edge's column down its first row
    int rowHeight = 0;            // device pixels of the first row
};

class MarginPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPrinter();
        service_ = std::make_unique<PrintService>();
        form_ = std::make_unique<TForm1>();
        ASSERT_TRUE(ShowActive(*form_));
        form_->PreI2->SetText(QStringLiteral("9"));
        form_->BackI2->SetText(QStringLiteral("9"));
        QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
        ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
    }

    void TearDown() override {
        form_.reset();
        ResetPrinter();
        service_.reset();
    }

    // Presses `button` and waits for the `count` jobs it sends.
    std::vector<PrintedJob> Print(QWidget* button, size_t count) {
        const size_t before = service_->Jobs().size();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(testing::WaitForPrint(*form_));
        std::vector<PrintedJob> jobs = service_->WaitForJobs(static_cast<int>(before + count), 10s);
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<long>(std::min(before, jobs.size())));
        return jobs;
    }

    // Reads back the first problem of `job`'s page, printed with margin `margin`.
    PrintedCell ReadCell(const PrintedJob& job, int margin) {
        PrintedCell cell;
        if (job.documentPath.isEmpty()) {
            ADD_FAILURE() << "the service kept no document";
            return cell;
        }
        const std::vector<PdfWord> words = PdfReader(job.documentPath).Words();
        const PdfWord* sign = FirstSign(words, 1);
        if (sign == nullptr) {
            ADD_FAILURE() << "no sign on the page";
            return cell;
        }
        cell.signX = sign->xMin;

        // The grid's corner in device pixels of the page: the printable area's corner, where
        // the sheet starts, plus the margin and the first row's top.
        const int dpi = TPrinter::kResolution;
        const int w = Printer().PageWidth();
        const int h = Printer().PageHeight();
        const QPoint origin = Printer().PageLayout().paintRectPixels(dpi).topLeft();
        const QPoint corner = origin + QPoint(Scaled(margin, w, h), Scaled(kFirstRowTop, w, h));
        constexpr int kAround = 40;
        const int rowHeight = Scaled(kGridRowHeight, w, h);
        const QImage part = RenderPart(job.documentPath, dpi, corner - QPoint(kAround, kAround),
                                       kAround + rowHeight);
        if (part.isNull()) {
            ADD_FAILURE() << "pdftoppm drew nothing";
            return cell;
        }
        const QPoint at(kAround, kAround);
        cell.cornerAtMargin = Dark(part, at.x(), at.y()) && !Dark(part, at.x() - 1, at.y() + 5) &&
                              !Dark(part, at.x() + 5, at.y() - 1);
        // Row 1 of the sign's column holds no text, so the edges are measured there alone, at
        // a dot and a gap's worth of neighbouring pixels: a dotted edge is dark at one of them.
        const int down = at.y() + rowHeight / 2;
        const int across = at.x() + rowHeight / 4;
        for (int next = 0; next <= testing::kPaperDot; ++next) {
            cell.left = std::max(cell.left, DarkRun(part, at.x(), down + next, true));
            cell.top = std::max(cell.top, DarkRun(part, across + next, at.y(), false));
        }
        cell.solidLeft = DarkRun(part, at.x(), at.y(), false) >= rowHeight;
        for (int y = at.y(); y < at.y() + rowHeight; ++y) cell.leftDots += Dark(part, at.x(), y);
        cell.rowHeight = rowHeight;
        return cell;
    }

    // The left edge in points of the first problem's sign on a page, for margin `margin`,
    // less that for margin 15: the margin's difference in device pixels, in points.
    double ExpectedShift(int margin) {
        const int w = Printer().PageWidth();
        const int h = Printer().PageHeight();
        return (Scaled(margin, w, h) - Scaled(15, w, h)) * 72.0 / TPrinter::kResolution;
    }

    RecordingMessageBoxes boxes_;
    std::unique_ptr<PrintService> service_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(MarginPrintTest, APrintCarriesTheMarginAndTheLineWidthOfTheWindow) {
    struct Case {
        const char* name;
        std::function<void(TForm1&)> set;  // what the user does before printing
        int margin;
        int width;
        bool answers;  // printed with "印刷(解答付き)": both pages are checked
    };
    const Case cases[] = {
        {"the start-up margin and line width", [](TForm1&) {}, 15, 1, false},
        {"40 typed into the margin field, the line width bar to its end",
         [](TForm1& form) {
             form.edtLeftMargin->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(form.edtLeftMargin, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(form.edtLeftMargin, QStringLiteral("40"));
             form.sbLineWidth->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(form.sbLineWidth, Qt::Key_End);
         },
         40, 4, true},
        {"the margin bar to its start, the line width bar one step back",
         [](TForm1& form) {
             form.sbLeftMargin->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(form.sbLeftMargin, Qt::Key_Home);
             form.sbLineWidth->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(form.sbLineWidth, Qt::Key_Left);
         },
         1, 3, false},
        {"the line width bar one more step back",
         [](TForm1& form) {
             form.sbLineWidth->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(form.sbLineWidth, Qt::Key_Left);
         },
         1, 2, true},
    };
    double signAt15 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*form_);
        ASSERT_EQ(form_->State().LeftMargin, c.margin);
        ASSERT_EQ(form_->Choices().LineWidth(), c.width);
        const std::vector<PrintedJob> jobs =
            Print(c.answers ? static_cast<QWidget*>(form_->BitBtn2) : form_->PrintOutBtn,
                  c.answers ? 2 : 1);
        ASSERT_EQ(jobs.size(), c.answers ? 2u : 1u);
        EXPECT_TRUE(boxes_.boxes.empty());
        for (const PrintedJob& job : jobs) {
            SCOPED_TRACE(job.id);
            const PrintedCell cell = ReadCell(job, c.margin);
            EXPECT_TRUE(cell.cornerAtMargin) << "the grid starts at the margin";
            EXPECT_EQ(cell.left, c.width);
            EXPECT_EQ(cell.top, c.width);
            EXPECT_EQ(cell.solidLeft, c.width > 1) << "a line of width 1 is dotted, wider solid";
            // At the page's 300 dpi half the pixels of a dotted line are dots.
            if (c.width == 1) {
                EXPECT_NEAR(cell.leftDots, cell.rowHeight / 2, testing::kPaperDot);
            }
            if (c.margin == 15) signAt15 = cell.signX;
            EXPECT_NEAR(cell.signX - signAt15, ExpectedShift(c.margin), 0.01)
                << "the problem moves by the margin's difference";
        }
    }
}

}  // namespace
}  // namespace sumivex
