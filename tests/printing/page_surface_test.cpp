// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/page_surface.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "src/generation/conversion.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_layout.h"
#include "tests/support/fake_choices.h"

namespace sumivex {
namespace {

using testing::FakeChoices;

// A PDF writer set up like a printer page: A4 portrait at 1200 dpi, no margins.
std::unique_ptr<QPdfWriter> A4Writer(const QString& path) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(1200);
    // With no margins, width() and height() span the whole sheet: 210 mm at 1200 dpi is about
    // 9,920 units across.
    writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return writer;
}

// Every drawing and measuring call on a surface that has never begun a job must raise the same
// error with the same text.
TEST(PageSurfaceTest, DrawingWithNoJobOpenRaisesTheNotPrintingError) {
    PageSurface page;
    // std::function gives the five lambdas, each of its own type, one element type, so that one
    // loop can check them all.
    const std::function<void()> operations[] = {
        [&] { page.TextOut(0, 0, "1"); },    [&] { page.TextWidth("1"); },
        [&] { page.Rectangle(0, 0, 9, 9); }, [&] { page.MoveTo(1, 1); },
        [&] { page.LineTo(2, 2); },
    };
    for (const auto& operation : operations) {
        // A plain try block is used because the message is checked as well as the type.
        // ADD_FAILURE only records the failure, so the remaining operations are still tried.
        try {
            operation();
            ADD_FAILURE() << "no error raised";
        } catch (const PrinterNotReadyError& error) {
            EXPECT_STREQ(error.what(), "プリンタに印刷できる状態ではありません");
        }
    }
    // The refused calls must not have opened a job as a side effect.
    EXPECT_FALSE(page.Printing());
}

TEST(PageSurfaceTest, DrawsOnlyBetweenBeginAndEndAndKeepsItsState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PageSurface page;
    // Pen and font are set while no job is open: the state belongs to the surface, not to a job.
    page.Pen() = PenState{clBlack, 3, PenStyle::Dot};
    page.Font() = FontState{kMinchoFace, 248, FontStyle::Plain};

    // The second pass runs on the same surface with a new writer, and its state checks show that
    // the first job and its EndDoc changed nothing.
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(job);
        // The writer lives for one pass only, so EndDoc must come before the end of the loop body,
        // while the device still exists.
        auto writer = A4Writer(dir.filePath(QStringLiteral("job%1.pdf").arg(job)));
        ASSERT_TRUE(page.BeginDoc(writer.get()));
        EXPECT_TRUE(page.Printing());
        // A second BeginDoc throws instead of returning false, and it must leave the first job
        // usable, which the measuring and drawing below confirm.
        try {
            page.BeginDoc(writer.get());
            ADD_FAILURE() << "a second job opened";
        } catch (const PrintJobOpenError& e) {
            EXPECT_STREQ(e.what(), "現在印刷中です");
        }
        EXPECT_TRUE(page.Printing()) << "the open job goes on";
        EXPECT_GT(page.TextWidth("0"), 0);
        page.Rectangle(0, 0, 100, 100);
        page.EndDoc();
        EXPECT_FALSE(page.Printing());
        EXPECT_THROW(page.MoveTo(0, 0), PrinterNotReadyError);
        page.EndDoc();  // nothing open: nothing happens
        // Font, pen and brush carry over from one job to the next.
        EXPECT_EQ(page.Pen(), (PenState{clBlack, 3, PenStyle::Dot}));
        EXPECT_EQ(page.Font(), (FontState{kMinchoFace, 248, FontStyle::Plain}));
    }
}

// A device that cannot be opened is reported by a false return, not by an exception. Only the
// drawing that follows throws, as it does when no job was ever begun.
TEST(PageSurfaceTest, RefusedDeviceOpensNoJob) {
    PageSurface page;
    EXPECT_FALSE(page.BeginDoc(nullptr));
    QImage nullImage;  // a device that cannot be painted on
    EXPECT_FALSE(page.BeginDoc(&nullImage));
    EXPECT_FALSE(page.Printing());
    EXPECT_THROW(page.TextOut(0, 0, "1"), PrinterNotReadyError);
}

// The PDF test reads its output back with pdftotext, whose path the build passes in; without
// the tool the test is left out.
#ifdef SUMIVEX_PDFTOTEXT

// The text of a PDF as pdftotext reads it, or an error text starting with "!".
QString PdfText(const QString& pdf) {
    QProcess process;
    // The final "-" sends the text to standard output, and the encoding asked for matches the
    // fromUtf8 call below.
    process.start(QStringLiteral(SUMIVEX_PDFTOTEXT),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the process could not start, so a tool that fails to
    // start and a run over 30 seconds give the same error text.
    if (!process.waitForFinished(30000)) return QStringLiteral("!pdftotext did not run");
    if (process.exitCode() != 0) return QStringLiteral("!") + process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether `text` holds the characters of `value` in order with only blanks between them.
bool HoldsSpaced(const QString& text, const std::string& value) {
    // "123" becomes 1\s*2\s*3, which matches both "123" and "1 2 3". The pattern has no anchors,
    // so it also matches within a longer row of digits.
    QString pattern;
    for (const char c : value) {
        if (!pattern.isEmpty()) pattern += QStringLiteral("\\s*");
        // Escaping keeps a character such as "+" literal. Each byte is taken as one Latin-1
        // character, which suits the ASCII digits passed here.
        pattern += QRegularExpression::escape(QString(QLatin1Char(c)));
    }
    return text.contains(QRegularExpression(pattern));
}

TEST(PageSurfaceTest, SheetOnAnA4PdfReadsBackWithHeadingAndProblems) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SheetState state;
    state.ProblemCount = 9;
    state.PrintNo = 37;
    const int32_t firsts[] = {123, 4567, 890, 31, 70001, 2024, 615, 9, 48};
    const int32_t seconds[] = {45, 321, 12, 7, 999, 76, 98, 1, 52};
    // Table is filled from index 1 and the arrays from 0, so problem 1 gets 123 and 45.
    for (int k = 1; k <= 9; ++k) {
        state.Table[k].FirstText = IntToStr(firsts[k - 1]);
        state.Table[k].SecondText = IntToStr(seconds[k - 1]);
    }
    FakeChoices choices;
    PageSurface page;
    // Both sizes outlive the writers because the scale checks after the loop need them.
    int32_t width = 0;
    int32_t height = 0;

    struct Job {
        const char* file;
        Operation operation;
        int32_t showAnswers;
    };
    for (const Job& job :
         {Job{"problems.pdf", Operation::Add, 0}, Job{"answers.pdf", Operation::Subtract, 1}}) {
        SCOPED_TRACE(job.file);
        const QString path = dir.filePath(QString::fromUtf8(job.file));
        {
            // The inner block destroys the writer before pdftotext opens the file.
            auto writer = A4Writer(path);
            ASSERT_TRUE(page.BeginDoc(writer.get()));
            state.GeneratedOperation = job.operation;
            state.ShowAnswers = job.showAnswers;
            width = writer->width();
            height = writer->height();
            MakePrint(page, width, height, choices, state);
            page.EndDoc();
        }
        const QString text = PdfText(path);
        // This check is fatal, since with an error text in place of the page the content checks
        // below would say nothing about the sheet.
        ASSERT_FALSE(text.startsWith(QLatin1Char('!'))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QString::fromUtf8(job.operation == Operation::Add ? "たし算" : "ひき算")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("No.37"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("問題"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("計算しましょう"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("（"))) << text.toStdString();
        for (int k = 0; k < 9; ++k) {
            EXPECT_TRUE(HoldsSpaced(text, IntToStr(firsts[k]))) << firsts[k];
            EXPECT_TRUE(HoldsSpaced(text, IntToStr(seconds[k]))) << seconds[k];
        }
        // Problem 2 gives 4567 - 321 = 4246, which must appear on the subtraction sheet with
        // answers and be absent from the addition sheet without them.
        const std::string answer = IntToStr(4567 - 321);
        EXPECT_EQ(HoldsSpaced(text, answer), job.showAnswers == 1) << answer;
    }
    // A4 at 1200 dpi is narrower than 320 : 441, so its width sets the scale (about 31).
    EXPECT_GT(width, 9900);
    EXPECT_LT(static_cast<double>(width) / kPaneWidth, static_cast<double>(height) / kPaneHeight);
    // The comparison is exact, so the expected value is divided in double and narrowed to float
    // once, at the end. Scale holds what the last MakePrint left there.
    EXPECT_EQ(state.Scale, static_cast<float>(static_cast<double>(width) / kPaneWidth));
}

#endif  // SUMIVEX_PDFTOTEXT

}  // namespace
}  // namespace sumivex
