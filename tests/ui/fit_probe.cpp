/*
 * Prints measurements of what the form really puts on paper, for a person to read; its few
 * assertions only guard the steps. The test fills in the form, previews and prints it, first to a
 * print queue and then to a PDF file. Before and after a print it dumps the page layout of the
 * shared printer device, and from the resulting document it finds the lowest and rightmost dark
 * pixels. The order matters, because each step changes that one device and the later prints start
 * from what the earlier ones left.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QProcess>
#include <cstdio>
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/printer.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/print_service.h"
#include "tests/ui/recording_message_boxes.h"
using namespace std::chrono_literals;
namespace sumivex {
namespace {
// Reads the shared printer, so the result depends on when it is called. The full and paint
// rectangles are in points, the margins are in the layout's own unit, and the width and height are
// in device pixels at the printed resolution.
void Dump(const char* what) {
  QPrinter& d = Printer().Device();
  QPageLayout l = d.pageLayout();
  std::printf("%s: res %d fmt %d name %s page %s full %s paintpt %s margins %g %g %g %g min %g %g %g %g  w %d h %d fullPage %d\n",
    what, d.resolution(), int(d.outputFormat()), qPrintable(d.printerName()), qPrintable(l.pageSize().name()),
    qPrintable(QString("%1x%2").arg(l.fullRect(QPageLayout::Point).width()).arg(l.fullRect(QPageLayout::Point).height())),
    qPrintable(QString("%1,%2 %3x%4").arg(l.paintRect(QPageLayout::Point).x()).arg(l.paintRect(QPageLayout::Point).y()).arg(l.paintRect(QPageLayout::Point).width()).arg(l.paintRect(QPageLayout::Point).height())),
    l.margins().left(), l.margins().top(), l.margins().right(), l.margins().bottom(),
    l.minimumMargins().left(), l.minimumMargins().top(), l.minimumMargins().right(), l.minimumMargins().bottom(),
    d.width(), d.height(), int(d.fullPage()));
}
// lowest dark row of page 1 rendered at dpi, in points
void Lowest(const QString& path, int dpi) {
  // Renders the first page to a grey PNG on standard output. Smoothing is off for text and lines,
  // so an edge does not spread into half-dark pixels that would blur the measurement.
  QProcess p; p.start("pdftoppm", {"-f","1","-l","1","-r",QString::number(dpi),"-aa","no","-aaVector","no","-gray","-png","-singlefile",path});
  p.waitForFinished(60000); QImage img; img.loadFromData(p.readAllStandardOutput(),"PNG");
  // Both stay at -1 when no pixel is dark or the image could not be loaded, which prints as an end
  // of 0.00 pt.
  int low=-1, right=-1;
  for (int y=0;y<img.height();++y) for(int x=0;x<img.width();++x) if(qGray(img.pixel(x,y))<128){ if(y>low) low=y; if(x>right) right=x;}
  // A row is converted with 72 points to the inch. At 300 dpi, row 3000 starts at 720.00 pt and
  // ends at 720.24 pt, the end being the start of the next row.
  std::printf("  render %dx%d at %d dpi: lowest dark row %d (=%.2f pt, end %.2f pt), rightmost %d (%.2f pt)\n", img.width(), img.height(), dpi, low, low*72.0/dpi, (low+1)*72.0/dpi, right, (right+1)*72.0/dpi);
  // The document must have at least one page, as the first is read without a check.
  auto pages = testing::PdfReader(path).Pages();
  std::printf("  pdf page %g x %g\n", pages[0].width, pages[0].height);
}
TEST(Probe, Measure) {
  RecordingMessageBoxes boxes;
  ResetPrinter();
  // The last two numbers are the paper size less the two before them: 612 - 18 = 594 and 792 - 36
  // = 756. The A5 sheet follows the same pattern, and setting PROBE_A5 to any value selects it.
  testing::QueuePaper paper{"Letter", 612, 792, 18, 36, 594, 756};
  if (qEnvironmentVariableIsSet("PROBE_A5")) paper = {"A5", 420, 595, 18, 36, 402, 559};
  testing::PrintService service(paper);
  TForm1 form; form.show(); ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (EditField* f : {form.PreH2, form.PreJ2, form.PreI2, form.BackH2, form.BackJ2, form.BackI2}) f->SetText("9");
  QTest::mouseClick(form.QPattern->Items()[3], Qt::LeftButton);
  QTest::mouseClick(form.PreViewBtn, Qt::LeftButton);
  // The print button has to be enabled by the preview click above; a click on a disabled button
  // would print nothing.
  ASSERT_TRUE(form.PrintOutBtn->isEnabled());
  Dump("before print");
  QTest::mouseClick(form.PrintOutBtn, Qt::LeftButton);
  Dump("after print");
  auto jobs = service.WaitForJobs(1, 10s);
  ASSERT_EQ(jobs.size(), 1u);
  // The finer rendering narrows the result: a pixel is 0.24 pt at 300 dpi and 0.06 pt at 1200.
  Lowest(jobs[0].documentPath, 300); Lowest(jobs[0].documentPath, 1200);
  // PDF
  Printer().Device().setOutputFormat(QPrinter::PdfFormat);
  // The later prints go to this same path, so each document is measured before the next print
  // replaces it.
  Printer().Device().setOutputFileName("/tmp/paperprobe/a.pdf");
  Dump("pdf before");
  QTest::mouseClick(form.PrintOutBtn, Qt::LeftButton);
  Dump("pdf after");
  Lowest("/tmp/paperprobe/a.pdf", 300); Lowest("/tmp/paperprobe/a.pdf", 1200);
  Printer().Device().setPageSize(QPageSize(QPageSize::Letter));
  Dump("pdf letter");
  QTest::mouseClick(form.PrintOutBtn, Qt::LeftButton);
  Lowest("/tmp/paperprobe/a.pdf", 300);
}
}
}
