// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/printing/page_script.h"

#include <QBuffer>
#include <QDataStream>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSizeF>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "src/generation/class_set.h"
#include "src/generation/round.h"
#include "src/generation/set_sheet.h"
#include "src/generation/sheet_state.h"
#include "src/printing/class_set_press.h"
#include "src/printing/print_press.h"
#include "src/printing/printer.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_layout.h"
#include "tests/support/measured_recording.h"

namespace sumivex::bench {

namespace {

using testing::CallKind;
using testing::RecordedCall;

QColor ToQColor(Color color) { return QColor(color.Red, color.Green, color.Blue); }

// Both the measuring in FontOf and the drawing through ScriptFonts build their fonts here, so a
// text is drawn in the font its width and ascent were taken from. A change to one property
// therefore moves both sides together.
QFont MakeFont(const ScriptFont& wanted) {
    QFont font(wanted.Family);
    font.setPixelSize(wanted.PixelSize);
    font.setUnderline(wanted.Underline);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Turns the calls of a sheet drawing into the steps the printer's page surface makes of them,
// by its rules: texts at whole-pixel baselines in fonts of the nearest pixel size, fills
// clipped near the page, dotted lines as dashes of 1/100 inch that start with a dot and end
// with one, the dotted lines that follow one another stroked in one path.
class PageRecorder {
  public:
    // `script` is kept by reference and gains fonts while pages are recorded, so it must outlive
    // the recorder, and its Resolution must be set beforehand. `width` and `height` are the
    // printable area in device pixels.
    PageRecorder(SetScript& script, int width, int height)
        : script_(script), width_(width), height_(height) {
        buffer_.open(QIODevice::WriteOnly);
        device_.setResolution(script.Resolution);
        // Rounded up, and at least one pixel: 600 dots per inch give (600 + 99) / 100 = 6, and 72
        // give 1. Dotted divides by twice this value, so it must not be 0.
        dash_ = std::max(1, (script.Resolution + 99) / 100);
    }

    // Steps start empty for each page, while the fonts found so far are kept for the next one.
    // Lines still pending when the calls run out are flushed, or the last dotted lines of the page
    // would turn up on the following page.
    std::vector<ScriptStep> Page(const std::vector<RecordedCall>& calls) {
        steps_.clear();
        for (const RecordedCall& call : calls) Take(call);
        EndLines();
        return std::move(steps_);
    }

  private:
    // A font of the script with what the page surface measures of it.
    struct Font {
        // Index is the place in the script's font table. Ascent and Cell are rounded to whole
        // pixels, since baselines and text backgrounds sit on whole pixels; Metrics stays
        // unrounded for measuring widths.
        int Index = 0;
        int Ascent = 0;
        int Cell = 0;
        QFontMetricsF Metrics{QFont()};
    };

    static constexpr int64_t kClipMargin = 16;

    // Looks the font up by name, height and style, and on the first request measures it and enters
    // it in the script. The reference returned stays valid as more fonts come in, because std::map
    // does not move its entries.
    const Font& FontOf(const FontState& state) {
        const auto key = std::tuple(state.Name, state.Height, state.Style);
        const auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        const QString family = ResolvedFamily(QString::fromUtf8(state.Name));
        QFont probe(family);
        // A FontState's Height is that of the whole cell, ascent plus descent, while QFont wants
        // the em size. The probe at 1000 pixels gives their ratio: a cell of 1200 makes perPixel
        // 1.2, so a Height of 120 becomes a pixel size of 100. A font that measures nothing counts
        // as 1.0.
        probe.setPixelSize(1000);
        const QFontMetricsF probed(probe);
        const double cell = probed.ascent() + probed.descent();
        const double perPixel = cell > 0 ? cell / 1000.0 : 1.0;
        const int64_t size = Round(static_cast<double>(state.Height) / perPixel);
        ScriptFont wanted{family, static_cast<int>(std::clamp<int64_t>(size, 1, 32768)),
                          state.Style == FontStyle::Underline};
        // Different keys can lead to the same family, size and underline, and then share one
        // entry. Entries are only appended, so an index already stored in a step stays right.
        auto same = std::find(script_.Fonts.begin(), script_.Fonts.end(), wanted);
        if (same == script_.Fonts.end()) same = script_.Fonts.insert(same, wanted);
        Font font;
        font.Index = static_cast<int>(same - script_.Fonts.begin());
        // Measured on the PDF device rather than the screen, so that the numbers belong to the
        // script's resolution.
        font.Metrics = QFontMetricsF(MakeFont(wanted), &device_);
        font.Ascent = static_cast<int>(Round(font.Metrics.ascent()));
        font.Cell = static_cast<int>(Round(font.Metrics.ascent() + font.Metrics.descent()));
        return fonts_.emplace(key, font).first->second;
    }

    // Records the half-open area from (x1, y1) up to but not including (x2, y2). Clipping to 16
    // pixels around the page comes before the narrowing to int, so far-off 64-bit coordinates
    // cannot overflow.
    void Fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Color color) {
        x1 = std::max(x1, -kClipMargin);
        y1 = std::max(y1, -kClipMargin);
        x2 = std::min<int64_t>(x2, width_ + kClipMargin);
        y2 = std::min<int64_t>(y2, height_ + kClipMargin);
        // An area with nothing left after clipping returns before EndLines, so it does not split a
        // run of dotted lines into two paths.
        if (x1 >= x2 || y1 >= y2) return;
        // Pending lines were drawn earlier than this fill and must be recorded before it, or they
        // would come out on top of it.
        EndLines();
        ScriptStep step;
        step.What = ScriptStep::Kind::Fill;
        step.Color = ToQColor(color);
        // A QRect built from two points includes its bottom right pixel, hence the minus 1: an
        // area from 10 to 20 covers pixels 10 to 19.
        step.Rect = QRect(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
                          QPoint(static_cast<int>(x2 - 1), static_cast<int>(y2 - 1)));
        steps_.push_back(step);
    }

    // Moves the pending path into the page. The fresh ScriptStep afterwards matters: an empty
    // Lines is how the other methods tell that nothing is pending.
    void EndLines() {
        if (lines_.Lines.empty()) return;
        steps_.push_back(std::move(lines_));
        lines_ = ScriptStep();
    }

    // A dotted line over [begin, end) at `across`, its dots counted from `anchor`.
    void Dotted(bool horizontal, int64_t across, int64_t begin, int64_t end, int64_t anchor,
                Color color) {
        if (begin >= end) return;
        const int64_t length = horizontal ? width_ : height_;
        const int64_t limit = horizontal ? height_ : width_;
        if (across < 0 || across >= limit) return;
        const int64_t period = 2 * dash_;
        int64_t first = std::max<int64_t>(begin, 0);
        // How far `first` lies past the last dot start, kept non-negative although % can give a
        // negative result. With dots of 6, a period of 12, an anchor of 3 and first at 0, -3
        // becomes 9 and first moves on by 3, to the anchor itself.
        const int64_t behind = ((first - anchor) % period + period) % period;
        if (behind != 0) first += period - behind;
        end = std::min(end, length);
        if (first >= end) return;
        // One path is stroked with one pen, so a change of colour closes it.
        if (!lines_.Lines.empty() && lines_.Color != ToQColor(color)) EndLines();
        const int64_t tail = (end - first) % period;
        // Cuts off a gap at the end. With dots of 6 from first = 0: an end of 24 leaves no tail
        // and becomes 18, an end of 20 leaves 8 and also becomes 18, and an end of 15 leaves 3,
        // inside a dot, and stays.
        const int64_t last = tail == 0 ? end - dash_ : tail > dash_ ? end - (tail - dash_) : end;
        // A pen one pixel wide is centred on its path, so half a pixel more makes it cover exactly
        // the row or column `across`.
        const double mid = static_cast<double>(across) + 0.5;
        const double from = static_cast<double>(first);
        const double to = static_cast<double>(last);
        lines_.What = ScriptStep::Kind::Lines;
        lines_.Color = ToQColor(color);
        lines_.Dash = dash_;
        lines_.Lines.push_back(horizontal ? QLineF(from, mid, to, mid)
                                          : QLineF(mid, from, mid, to));
    }

    // An axis-parallel line of `pen` as the page surface draws it.
    void Axis(const PenState& pen, bool horizontal, int64_t across, int64_t begin, int64_t end,
              int64_t anchor, const Color* background) {
        // The line covers [begin, end), and a pen width below 1 counts as 1. Only a dotted pen of
        // width 1 gives dashes; a wider dotted one is filled solid like any other pen.
        if (begin >= end) return;
        const int64_t width = std::max<int32_t>(pen.Width, 1);
        if (pen.Style == PenStyle::Dot && width == 1) {
            // The background shows through the gaps, so it is filled before the dots are added.
            // That fill also closes the pending path, so dotted lines join into one path only when
            // they have no background.
            if (background != nullptr) {
                if (horizontal)
                    Fill(begin, across, end, across + 1, *background);
                else
                    Fill(across, begin, across + 1, end, *background);
            }
            Dotted(horizontal, across, begin, end, anchor, pen.Color);
            return;
        }
        // Spreads the width around `across`: width 3 at 10 covers pixels 9 to 11, and width 4
        // covers 9 to 12, with the odd pixel on the higher side.
        const int64_t low = across - (width - 1) / 2;
        const int64_t high = across + width / 2 + 1;
        if (horizontal)
            Fill(begin, low, end, high, pen.Color);
        else
            Fill(low, begin, high, end, pen.Color);
    }

    // Translates one recorded call. Each case keeps the painting order by going through Fill, or
    // by calling EndLines before it adds a step of its own.
    void Take(const RecordedCall& call) {
        switch (call.Kind) {
            case CallKind::TextOut: {
                // Leaves before FontOf, so a text that draws nothing adds no font to the script.
                if (call.Font.Height < 1 || call.Text.empty()) return;
                const Font& font = FontOf(call.Font);
                const QString text = QString::fromStdString(call.Text);
                const int64_t width = Round(font.Metrics.horizontalAdvance(text));
                const int64_t x = call.X1;
                const int64_t y = call.Y1;
                // The background is the text's whole cell, its rounded advance by the cell height,
                // and goes under the glyphs.
                if (call.Brush.Style == BrushStyle::Solid)
                    Fill(x, y, x + width, y + font.Cell, call.Brush.Color);
                // A text wholly off the page is dropped, and one that just touches the edge is
                // kept. The background above is clipped separately by Fill.
                if (x + width < 0 || y + font.Cell < 0 || x > width_ || y > height_) return;
                EndLines();
                ScriptStep step;
                step.What = ScriptStep::Kind::Text;
                step.Color = Qt::black;
                // The call gives the top of the cell, while a step stores the baseline: a top of
                // 100 with an ascent of 88 gives 188.
                step.Origin = QPointF(static_cast<double>(x), static_cast<double>(y + font.Ascent));
                step.Font = font.Index;
                step.Text = text;
                steps_.push_back(step);
                return;
            }
            case CallKind::Rectangle: {
                const int64_t x1 = call.X1, y1 = call.Y1, x2 = call.X2, y2 = call.Y2;
                // Right and bottom are exclusive, so an empty or reversed rectangle draws neither
                // its inside nor its frame.
                if (x2 <= x1 || y2 <= y1) return;
                if (call.Brush.Style == BrushStyle::Solid) Fill(x1, y1, x2, y2, call.Brush.Color);
                const int64_t width = std::max<int32_t>(call.Pen.Width, 1);
                if (call.Pen.Style == PenStyle::Dot && width == 1) {
                    // The four edges take no background, since a solid brush has already filled
                    // the inside. Opposite edges count their dots from the same corner, so their
                    // patterns line up. The minus 1 puts the far edges on the last row and column
                    // inside.
                    Axis(call.Pen, true, y1, x1, x2, x1, nullptr);
                    Axis(call.Pen, true, y2 - 1, x1, x2, x1, nullptr);
                    Axis(call.Pen, false, x1, y1, y2, y1, nullptr);
                    Axis(call.Pen, false, x2 - 1, y1, y2, y1, nullptr);
                    return;
                }
                // The frame grows inwards from the edges, unlike a line in Axis, which is centred.
                // The min and max keep a thick pen inside a small rectangle: rows 10 to 12 with
                // width 3 stop at 12 instead of reaching 13.
                Fill(x1, y1, x2, std::min(y1 + width, y2), call.Pen.Color);
                Fill(x1, std::max(y2 - width, y1), x2, y2, call.Pen.Color);
                Fill(x1, y1, std::min(x1 + width, x2), y2, call.Pen.Color);
                Fill(std::max(x2 - width, x1), y1, x2, y2, call.Pen.Color);
                return;
            }
            case CallKind::LineTo: {
                const Color* background =
                    call.Brush.Style == BrushStyle::Solid ? &call.Brush.Color : nullptr;
                const int64_t x1 = call.X1, y1 = call.Y1, x2 = call.X2, y2 = call.Y2;
                // A line includes its start pixel and leaves out its end pixel, in either
                // direction. From 10 to 4 it covers pixels 10 down to 5, which is [5, 11). The
                // dots are counted from the start x1 both ways.
                if (y1 == y2 && x1 != x2) {
                    if (x2 > x1)
                        Axis(call.Pen, true, y1, x1, x2, x1, background);
                    else
                        Axis(call.Pen, true, y1, x2 + 1, x1 + 1, x1, background);
                } else if (x1 == x2 && y1 != y2) {
                    if (y2 > y1)
                        Axis(call.Pen, false, x1, y1, y2, y1, background);
                    else
                        Axis(call.Pen, false, x1, y2 + 1, y1 + 1, y1, background);
                } else if (x1 != x2) {
                    // Reached only when both coordinates differ; a line that ends where it starts
                    // draws nothing.
                    throw std::logic_error("a sheet draws no slanted line");
                }
                return;
            }
            // Neither leaves a mark on the page: a LineTo call carries its own starting point, and
            // a width query only measures.
            case CallKind::MoveTo:
            case CallKind::TextWidth:
                return;
        }
    }

    SetScript& script_;
    int width_;
    int height_;
    int dash_ = 1;
    // Must stay declared before device_, which is built on its address and destroyed before it.
    QBuffer buffer_;
    // Measured on only, for the metrics of its resolution.
    QPdfWriter device_{&buffer_};
    std::map<std::tuple<std::string, int32_t, FontStyle>, Font> fonts_;
    std::vector<ScriptStep> steps_;
    ScriptStep lines_;
};

// The job's pages of `sheets`, with their answers when `answers`, as DrawJob draws them on
// `state`.
ScriptJob RecordJob(PageRecorder& recorder, testing::MeasuredRecording& surface,
                    const std::vector<SetSheet>& sheets, bool answers, const SheetChoices& choices,
                    SheetState& state, const QString& note, int width, int height) {
    // `state` is passed on from sheet to sheet and from one job to the next, so whatever drawing a
    // sheet leaves in it is there for the following one.
    ScriptJob job;
    for (const SetSheet& sheet : sheets) {
        // Without this, Drawn() would still hold the calls of the sheets before, and each page
        // would repeat them.
        surface.ClearLog();
        PutOnState(sheet, state);
        state.ShowAnswers = answers ? 1 : 0;
        MakePrint(surface, width, height, choices, state);
        DrawSheetNote(surface, answers ? SheetNote(note, sheet.Number) : std::string(), state);
        state.ShowAnswers = 0;
        job.Pages.push_back(recorder.Page(surface.Drawn()));
    }
    return job;
}

}  // namespace

struct SetRecorder::Surface {
    explicit Surface(int resolution) : recording(resolution) {}
    testing::MeasuredRecording recording;
};

SetRecorder::SetRecorder(const QPageLayout& page, int resolution)
    : page_(page), resolution_(resolution), surface_(std::make_unique<Surface>(resolution)) {}

// Defined here, where Surface is a complete type, because the unique_ptr to it has to be able to
// delete it.
SetRecorder::~SetRecorder() = default;

// Each call builds a new script and font table, while the recording surface lives on between
// calls. `like` is copied, so the caller's state is unchanged.
SetScript SetRecorder::Record(const std::vector<SetSheet>& sheets, bool withAnswers,
                              const SheetChoices& choices, const SheetState& like,
                              const QString& note) {
    SetScript script;
    script.Page = page_;
    script.Resolution = resolution_;
    script.Title = QStringLiteral("Sumivo");
    script.Creator =
        note.isEmpty() ? QStringLiteral("Sumivex") : QStringLiteral("Sumivex, ") + note;
    const QRect paint = page_.paintRectPixels(resolution_);
    PageRecorder recorder(script, paint.width(), paint.height());
    SheetState state = like;
    state.ShowAnswers = 0;
    // Problems come first and answers second; callers rely on that order when they pair Jobs[0]
    // and Jobs[1] with their files. Both jobs share one recorder, so font indexes mean the same in
    // either.
    for (int job = 0; job < (withAnswers ? 2 : 1); ++job) {
        script.Jobs.push_back(RecordJob(recorder, surface_->recording, sheets, job == 1, choices,
                                        state, note, paint.width(), paint.height()));
    }
    return script;
}

SetScript RecordCommandScript(const WindowSettings& settings, int32_t sheets, uint64_t key,
                              bool withAnswers) {
    const ClassSet set = MakeClassSet(RecipeOf(settings), key, settings.sheetNumber, sheets);
    // A set that could not be made ends in an exception carrying its warning text, so no partial
    // script is returned.
    if (set.status != SetStatus::Ready) throw std::runtime_error(SetWarningText(set));
    SheetState like;
    like.LeftMargin = settings.leftMargin;
    // The paper and margins of a PDF file, as the command line's printer lays them out.
    TPrinter printer;
    printer.PrintToFile(QStringLiteral("page.pdf"));
    printer.SetOrientation(PrinterOrientation::Portrait);
    SetRecorder recorder(printer.PageLayout(), TPrinter::kResolution);
    return recorder.Record(set.sheets, withAnswers, DrawingOf(settings), like, SetKeyNote(key));
}

// Keeps the order of script.Fonts, because steps name their font by index. Being separate from the
// drawing, it lets a caller reuse fonts, make them afresh, or give each thread its own.
std::vector<QFont> ScriptFonts(const SetScript& script) {
    std::vector<QFont> fonts;
    for (const ScriptFont& wanted : script.Fonts) fonts.push_back(MakeFont(wanted));
    return fonts;
}

// Returns the finished PDF, or an empty array when the painter cannot begin or end. `fonts` must
// come from the same script.
QByteArray DrawScriptJob(const SetScript& script, const ScriptJob& job,
                         const std::vector<QFont>& fonts) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(script.Resolution);
        // Resolution and layout have to be set before the painter begins, as that already starts
        // the first page.
        writer.setPageLayout(script.Page);
        writer.setTitle(script.Title);
        writer.setCreator(script.Creator);
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        // The first page is already open after begin, so newPage is called only between pages;
        // otherwise the document would start with a blank one.
        bool first = true;
        for (const std::vector<ScriptStep>& page : job.Pages) {
            if (!first) writer.newPage();
            first = false;
            for (const ScriptStep& step : page) {
                switch (step.What) {
                    case ScriptStep::Kind::Fill:
                        painter.fillRect(step.Rect, step.Color);
                        break;
                    case ScriptStep::Kind::Text: {
                        // Laid out whole and drawn as its glyph runs, as the press draws it:
                        // drawText would split the text where its script changes (かな to
                        // 漢字) and give the page a text object for each part.
                        const QFont& font = fonts[static_cast<size_t>(step.Font)];
                        painter.setFont(font);
                        painter.setPen(step.Color);
                        QTextLayout layout(step.Text, font, &writer);
                        layout.beginLayout();
                        // No line width is set, so the whole text stays on a single line.
                        const QTextLine line = layout.createLine();
                        layout.endLayout();
                        const double ascent =
                            line.isValid() ? line.ascent() : QFontMetricsF(font, &writer).ascent();
                        // Glyph positions count from the top of the layout, so the line's ascent
                        // is taken off the stored baseline: a baseline of 188 with an ascent of
                        // 88.4 gives a top of 99.6.
                        const QPointF origin(step.Origin.x(), step.Origin.y() - ascent);
                        for (const QGlyphRun& glyphs : layout.glyphRuns())
                            painter.drawGlyphRun(origin, glyphs);
                        break;
                    }
                    case ScriptStep::Kind::Lines: {
                        // Dash lengths are in units of the pen width, so width 1 makes them
                        // pixels. Flat caps keep each dot at its exact length, where square ones
                        // would reach into the gaps.
                        QPen pen(step.Color, 1.0, Qt::CustomDashLine, Qt::FlatCap);
                        pen.setDashPattern(
                            {static_cast<double>(step.Dash), static_cast<double>(step.Dash)});
                        painter.setPen(pen);
                        painter.drawLines(step.Lines.data(), static_cast<int>(step.Lines.size()));
                        break;
                    }
                }
            }
        }
        if (!painter.end()) return {};
    }
    return buffer.data();
}

namespace {

// The start of every script file, and its version.
constexpr quint32 kScriptMagic = 0x53535331;  // "SSS1"

}  // namespace

// The format has no field names, so ReadSetScript must read the same values in the same order and
// of the same widths. Lists are preceded by their count.
bool WriteSetScript(const SetScript& script, QIODevice& device) {
    QDataStream out(&device);
    // Fixes how Qt types such as QColor and QString are encoded; the reader sets the same version.
    out.setVersion(QDataStream::Qt_6_4);
    const QPageSize size = script.Page.pageSize();
    out << kScriptMagic << qint32(size.id()) << size.definitionSize()
        << qint32(size.definitionUnits()) << qint32(script.Page.orientation())
        << qint32(script.Page.units()) << script.Page.margins() << qint32(script.Resolution)
        << script.Title << script.Creator;
    out << quint32(script.Fonts.size());
    for (const ScriptFont& font : script.Fonts)
        out << font.Family << qint32(font.PixelSize) << font.Underline;
    out << quint32(script.Jobs.size());
    for (const ScriptJob& job : script.Jobs) {
        out << quint32(job.Pages.size());
        for (const std::vector<ScriptStep>& page : job.Pages) {
            out << quint32(page.size());
            for (const ScriptStep& step : page) {
                // Steps of all kinds write the full set of fields, used or not, so the reader
                // needs no branch on the kind.
                out << qint32(step.What) << step.Color << step.Rect << step.Origin
                    << qint32(step.Font) << step.Text << qint32(step.Dash)
                    << quint32(step.Lines.size());
                for (const QLineF& line : step.Lines) out << line;
            }
        }
    }
    // A stream keeps its first error, so one check at the end covers all the writes.
    return out.status() == QDataStream::Ok;
}

SetScript ReadSetScript(QIODevice& device) {
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_4);
    const auto fail = [] { throw std::runtime_error("not a page script, or a broken one"); };
    // Reads a list's length and refuses one above `most`, so a damaged count ends in an exception
    // instead of a huge loop. It also catches a failed read of the fields before it.
    const auto count = [&](quint32 most) {
        quint32 n = 0;
        in >> n;
        if (in.status() != QDataStream::Ok || n > most) fail();
        return n;
    };
    quint32 magic = 0;
    qint32 id = 0, definitionUnits = 0, orientation = 0, units = 0, resolution = 0;
    QSizeF definition;
    QMarginsF margins;
    SetScript script;
    in >> magic >> id >> definition >> definitionUnits >> orientation >> units >> margins >>
        resolution >> script.Title >> script.Creator;
    if (in.status() != QDataStream::Ok || magic != kScriptMagic) fail();
    // A standard size is rebuilt from its id alone. A custom one needs its stored dimensions, and
    // ExactMatch keeps it from being swapped for a standard size close to it.
    const QPageSize size =
        id != QPageSize::Custom
            ? QPageSize(static_cast<QPageSize::PageSizeId>(id))
            : QPageSize(definition, static_cast<QPageSize::Unit>(definitionUnits), QString(),
                        QPageSize::ExactMatch);
    script.Page = QPageLayout(size, static_cast<QPageLayout::Orientation>(orientation), margins,
                              static_cast<QPageLayout::Unit>(units));
    script.Resolution = resolution;
    for (quint32 n = count(1 << 10); n > 0; --n) {
        ScriptFont font;
        qint32 pixels = 0;
        in >> font.Family >> pixels >> font.Underline;
        font.PixelSize = pixels;
        script.Fonts.push_back(font);
    }
    for (quint32 jobs = count(2); jobs > 0; --jobs) {
        ScriptJob job;
        for (quint32 pages = count(1 << 16); pages > 0; --pages) {
            std::vector<ScriptStep> page;
            for (quint32 steps = count(1 << 20); steps > 0; --steps) {
                ScriptStep step;
                qint32 what = 0, font = 0, dash = 0;
                in >> what >> step.Color >> step.Rect >> step.Origin >> font >> step.Text >> dash;
                // Checked before the cast, so that What holds one of the three kinds DrawScriptJob
                // can draw.
                if (what < 0 || what > 2) fail();
                step.What = static_cast<ScriptStep::Kind>(what);
                step.Font = font;
                step.Dash = dash;
                for (quint32 lines = count(1 << 16); lines > 0; --lines) {
                    QLineF line;
                    in >> line;
                    step.Lines.push_back(line);
                }
                // Only text steps use their font index, to pick from the font list without a
                // further check. The fonts are read before the jobs, so the range is known here.
                if (step.What == ScriptStep::Kind::Text &&
                    (font < 0 || static_cast<size_t>(font) >= script.Fonts.size()))
                    fail();
                page.push_back(std::move(step));
            }
            job.Pages.push_back(std::move(page));
        }
        script.Jobs.push_back(std::move(job));
    }
    // Catches a file that ends within the last values, such as the lines of the final step, after
    // which no count is read.
    if (in.status() != QDataStream::Ok) fail();
    return script;
}

}  // namespace sumivex::bench
