// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// How long one step of dragging the left-margin bar takes in the real window with a previewed
// sheet of 18 problems: each step runs the bar's and the field's handlers and draws the whole
// sheet on the pane and the screen. The per_step counter is the time of one step, to set against
// the 16.7 ms in which a display shows one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QTest>
#include <QtGlobal>
#include <array>
#include <memory>
#include <string>

#include "src/generation/digit_place.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/message_boxes.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"

namespace sumivex {
namespace {

// Counts beeps and boxes instead of showing them, so that a warning cannot stop the run.
class CountedBoxes : public MessageBoxes {
  public:
    void Beep() override {}
    void ShowWarning(const std::string&, const std::string&) override { ++boxes; }
    void ShowError(const std::string&, const std::string&) override { ++boxes; }
    void ShowInformation(const std::string&, const std::string&) override { ++boxes; }
    bool Ask(const std::string&, const std::string&) override {
        ++boxes;
        return true;
    }
    int boxes = 0;

  private:
    ScopedMessageBoxes scope_{*this};
};

// Counts the paints of the pane: every redraw of the sheet shows through one.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QObject& watched) : watched_(watched) {
        watched_.installEventFilter(this);
    }
    ~PaintCounter() override { watched_.removeEventFilter(this); }
    long paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &watched_ && event->type() == QEvent::Paint) ++paints;
        return false;
    }

  private:
    QObject& watched_;
};

// The window, shown, with a previewed sheet of 18 five-digit additions.
class PreviewedWindow {
  public:
    PreviewedWindow() {
        form.show();
        exposed_ = QTest::qWaitForWindowExposed(&form);
        for (DigitPlace place :
             {DigitPlace::M, DigitPlace::S, DigitPlace::H, DigitPlace::J, DigitPlace::I}) {
            const std::array<EditField*, 4> fields = form.BoundFields(place);
            fields[0]->SetText(QStringLiteral("1"));
            fields[1]->SetText(QStringLiteral("9"));
            fields[2]->SetText(QStringLiteral("0"));
            fields[3]->SetText(QStringLiteral("9"));
        }
        QTest::mouseClick(form.QPattern->Items()[3], Qt::LeftButton);  // 18 problems
        QTest::mouseClick(form.PreViewBtn, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Whether the sheet was previewed, so that every margin change redraws it.
    bool Ready() const {
        return exposed_ && boxes.boxes == 0 && form.PrintOutBtn->isEnabled() &&
               form.State().ProblemCount == 18;
    }

    // Where the thumb of `bar` lies now.
    static QRect Thumb(const ScrollBar& bar) { return bar.PartRect(QStyle::SC_ScrollBarSlider); }

    CountedBoxes boxes;
    TForm1 form;

  private:
    bool exposed_ = false;
};

void ReportSteps(benchmark::State& bench, long steps) {
    bench.counters["steps"] = benchmark::Counter(static_cast<double>(steps));
    bench.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs `drag` once an iteration on the margin bar of a previewed window, starting at position
// 1, and reports the steps it counted. `drag` takes the bar from one end of its range to the
// other and returns how many steps it made; every step must have redrawn the sheet.
template <typename Drag>
void MeasureDrag(benchmark::State& bench, Drag drag) {
    PreviewedWindow window;
    if (!window.Ready()) {
        bench.SkipWithError("the sheet was not previewed");
        return;
    }
    ScrollBar& bar = *window.form.sbLeftMargin;
    bar.SetPosition(1);
    PaintCounter counter(*window.form.PaintBox1);
    long steps = 0;
    for (auto _ : bench) steps += drag(bar);
    if (counter.paints != steps || window.form.State().LeftMargin != bar.Position())
        bench.SkipWithError("a step went without its redraw");
    ReportSteps(bench, steps);
}

// A drag from 1 to 70 or back, one position a step, the way the bar moves its thumb while it
// is dragged: the slider is held down and its position set, which with tracking on moves the
// value and raises the change at once.
void BM_MarginDragStepByStep(benchmark::State& bench) {
    MeasureDrag(bench, [](ScrollBar& bar) -> long {
        const bool rightwards = bar.Position() == 1;
        bar.setSliderDown(true);
        for (int k = 1; k < 70; ++k) bar.setSliderPosition(rightwards ? 1 + k : 70 - k);
        bar.setSliderDown(false);
        return 69;
    });
}
BENCHMARK(BM_MarginDragStepByStep)->Unit(benchmark::kMillisecond);

// The same drag with the mouse: pressed on the thumb, moved one pixel at a time past the end
// of the track, then let go. The track is narrower than the range, so a pixel may move the
// position by more than one; a step here is a move that changed the position.
void BM_MarginDragWithTheMouse(benchmark::State& bench) {
    MeasureDrag(bench, [](ScrollBar& bar) {
        long steps = 0;
        const QPoint grip = PreviewedWindow::Thumb(bar).center();
        const bool rightwards = bar.Position() == 1;
        const int end = rightwards ? bar.width() + 10 : -10;
        const int dx = rightwards ? 1 : -1;
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, grip);
        int position = bar.Position();
        for (QPoint at = grip; at.x() != end;) {
            at.rx() += dx;
            QTest::mouseMove(&bar, at);
            if (bar.Position() != position) {
                position = bar.Position();
                ++steps;
            }
        }
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(end, grip.y()));
        return steps;
    });
}
BENCHMARK(BM_MarginDragWithTheMouse)->Unit(benchmark::kMillisecond);

// The drawing alone, for comparison: the previewed sheet drawn on the pane and shown.
void BM_DrawPreview(benchmark::State& bench) {
    PreviewedWindow window;
    if (!window.Ready()) {
        bench.SkipWithError("the sheet was not previewed");
        return;
    }
    for (auto _ : bench) window.form.DrawPreview();
}
BENCHMARK(BM_DrawPreview)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sumivex

int main(int argc, char** argv) {
    // The window is shown on Qt's offscreen platform, whatever display the shell has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
