// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/painter_surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/generation/int32_math.h"
#include "src/generation/round.h"
#include "src/rendering/font_faces.h"

namespace sumivex {

namespace {

// Qt pixel sizes beyond this are not asked for: absurd heights draw at this size instead of
// making the font engine build giant glyphs.
constexpr int kMaxPixelSize = 32768;
// How far outside the device a clipped span may still start, so that wide bands stay whole.
constexpr int64_t kClipMargin = 16;
// More texts than this per font are not remembered: a sheet uses a few dozen, a class set of
// 200 sheets of five-digit problems up to a few thousand, printed twice (problems, answers).
constexpr size_t kMaxRunsPerFont = 8192;
// Texts drawn on an image are kept as ready-made pictures up to this many pixels each, which
// covers every text of the preview; larger ones are drawn from their glyphs every time.
constexpr int64_t kMaxSpritePixels = 1 << 16;
// Length of the ready-made dotted strips that dotted lines on an image are copied from.
constexpr int kStripLength = 4096;

QColor ToQColor(Color color) { return QColor(color.Red, color.Green, color.Blue); }

// One text laid out in one font: its advance and, once drawn, its shaped glyphs and, on an
// image, its picture. The same sheet is redrawn at every step of a scroll-bar drag and printed
// job after job, so each of its texts is shaped and rasterised once and afterwards only copied.
struct TextRun {
    QString Text;
    int64_t Width = 0;
    std::optional<QList<QGlyphRun>> Glyphs;
    double GlyphAscent = 0;  // where the glyphs' baseline lies below their line's top
    QImage Sprite;           // the glyphs over a transparent ground, `SpriteMargin` around the cell
    Color SpriteColor;
};

// What font metrics depend on in a paint device; devices alike share their fonts, so that a
// new print job on a new printer or PDF writer object finds its texts measured already.
struct DeviceKind {
    int Type = 0;
    int DpiX = 0;
    int DpiY = 0;
    friend bool operator==(const DeviceKind&, const DeviceKind&) = default;
};

DeviceKind KindOf(const QPaintDevice* device) {
    if (device == nullptr) return {};
    return {device->devType(), device->logicalDpiX(), device->logicalDpiY()};
}

// A font of the surface as Qt draws it on one device.
struct ResolvedFont {
    FontState Key;
    DeviceKind Device;
    QFont Font;
    QFontMetricsF Metrics{QFont()};
    int Ascent = 0;        // pixels from the cell's top to the baseline
    int Cell = 0;          // the real cell height, ascent plus descent
    int SpriteMargin = 0;  // room around the cell for glyphs that overhang it
    // Whether its texts are drawn from their glyphs (on paper), not from pictures.
    bool Glyphs = false;
    std::unordered_map<std::string, TextRun> Runs;

    // The run of `text` on `device`: on paper laid out at once into the glyphs it is drawn
    // with, whose advance is its width, so that each text is shaped once, not once to measure
    // and again to draw.
    TextRun& RunFor(const std::string& text, const QPaintDevice* device) {
        auto it = Runs.find(text);
        if (it != Runs.end()) return it->second;
        if (Runs.size() >= kMaxRunsPerFont) Runs.clear();
        TextRun run;
        run.Text = QString::fromUtf8(text);
        if (Glyphs) {
            LayOut(run, device);
        } else {
            run.Width = Round(Metrics.horizontalAdvance(run.Text));
        }
        return Runs.emplace(text, std::move(run)).first->second;
    }

    // Lays `run` out into its glyphs on `device`, and measures it when it has no width yet.
    void LayOut(TextRun& run, const QPaintDevice* device) const {
        QTextLayout layout(run.Text, Font, device);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        run.GlyphAscent = line.isValid() ? line.ascent() : Metrics.ascent();
        run.Glyphs = layout.glyphRuns();
        if (Glyphs) run.Width = line.isValid() ? Round(line.horizontalAdvance()) : 0;
    }
};

// A face looked up by name: the family Qt uses and its cell height per pixel of size.
struct Face {
    QString Family;
    double CellPerPixel = 1.0;
};

// Hands `pen` to `painter` unless it holds an equal one already: a redraw would otherwise set
// the same pen again for every text and line. Pens shared with the painter compare at once.
void UsePen(QPainter& painter, const QPen& pen) {
    if (!(painter.pen() == pen)) painter.setPen(pen);
}

// Hands `font` to `painter` unless it holds an equal one already.
void UseFont(QPainter& painter, const QFont& font) {
    if (!(painter.font() == font)) painter.setFont(font);
}

// The pen of dotted lines: `dot` pixels on, as many off, from the start of the line.
QPen DotPen(const QColor& color, int64_t dot = 1) {
    QPen pen(color, 1.0, Qt::CustomDashLine, Qt::FlatCap);
    const double length = static_cast<double>(dot);
    pen.setDashPattern({length, length});
    return pen;
}

// How many device pixels a dot of a dotted line and the gap after it take. One on the screen,
// as the pane shows them; on paper (a PDF document or a printer) 1/100 inch each, a dot every
// fiftieth of an inch as the pane has them at its own resolution: a printer's raster filter
// widens every mark by a fraction of its pixel, which runs dots of one or two of a 300 dpi
// printer's pixels into a solid hairline, while three keep their gaps.
int64_t DotLength(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = painter.device();
    if (engine == nullptr || device == nullptr || engine->type() != QPaintEngine::Pdf) return 1;
    constexpr int kDotsPerInch = 100;
    return std::max<int64_t>(1, (device->logicalDpiX() + kDotsPerInch - 1) / kDotsPerInch);
}

// Ready-made dotted strips of one colour, a dot on every even pixel, horizontal and vertical.
struct DotStrips {
    sumivex::Color Color;
    QImage Horizontal;
    QImage Vertical;
};

struct Span {
    int64_t Begin = 0;  // first pixel
    int64_t End = 0;    // one past the last pixel
};

// What the drawing asks of the painter's device, taken once a page: a PDF writer works its
// size out of its page layout at every ask, which a sheet's hundreds of texts and lines would
// otherwise pay each time.
struct DeviceFacts {
    int64_t Width = 0;
    int64_t Height = 0;
    DeviceKind Kind;
    int64_t Dot = 1;  // DotLength
};

DeviceFacts FactsOf(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr) return {};
    return {device->width(), device->height(), KindOf(device), DotLength(painter)};
}

// Whether `painter` rasterises straight into pixels of its device, so that ready-made pictures
// can be copied in; printers and PDF writers get vector drawing instead.
bool DrawsPixels(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster &&
           painter.deviceTransform().isIdentity();
}

}  // namespace

struct PainterSurface::Impl {
    QPainter* Painter = nullptr;
    Color Text = clBlack;
    int32_t X = 0;
    int32_t Y = 0;
    std::map<std::string, Face> Faces;
    std::vector<ResolvedFont> Fonts;
    QPen TextPen{QColor(Qt::black)};
    QPen DottedPen = DotPen(Qt::black);
    int64_t DottedDot = 1;
    std::vector<DotStrips> Strips;
    // The bound device as this page has it; taken at the first need after a new painter or page.
    std::optional<DeviceFacts> Facts;
    // Dotted strokes on paper not drawn yet, all of DottedPen, and the painter they are for.
    // Consecutive ones go out in one drawLines call at the next drawing of another kind: the
    // nine lines of a cell's grid become one path of the page instead of nine.
    std::vector<QLineF> Gathered;
    QPainter* GatheredOn = nullptr;

    const DeviceFacts& Device(const QPainter& painter) {
        if (!Facts) Facts = FactsOf(painter);
        return *Facts;
    }

    // Strokes the gathered dotted lines; every other drawing calls this first, so that the
    // page is drawn in the order of the calls.
    void DrawGathered() {
        if (Gathered.empty()) return;
        UsePen(*GatheredOn, DottedPen);
        GatheredOn->drawLines(Gathered.data(), static_cast<int>(Gathered.size()));
        Gathered.clear();
        GatheredOn = nullptr;
    }

    // Fills the pixels [x1, x2) x [y1, y2), clipped to the device.
    void FillPixels(QPainter& painter, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                    Color color) {
        const DeviceFacts& device = Device(painter);
        x1 = std::max<int64_t>(x1, -kClipMargin);
        y1 = std::max<int64_t>(y1, -kClipMargin);
        x2 = std::min<int64_t>(x2, device.Width + kClipMargin);
        y2 = std::min<int64_t>(y2, device.Height + kClipMargin);
        if (x1 >= x2 || y1 >= y2) return;
        DrawGathered();
        painter.fillRect(QRect(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
                               QPoint(static_cast<int>(x2 - 1), static_cast<int>(y2 - 1))),
                         ToQColor(color));
    }

    const Face& FaceFor(const std::string& name) {
        auto it = Faces.find(name);
        if (it != Faces.end()) return it->second;
        Face face;
        face.Family = ResolvedFamily(QString::fromUtf8(name));
        QFont probe(face.Family);
        probe.setPixelSize(1000);
        const QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) face.CellPerPixel = cell / 1000.0;
        return Faces.emplace(name, face).first->second;
    }

    // The font of `state` on the painter's device; `state.Height` is at least 1.
    ResolvedFont& FontFor(const FontState& state, const QPainter& painter) {
        const DeviceKind kind = Device(painter).Kind;
        const QPaintDevice* device = painter.device();
        for (ResolvedFont& font : Fonts) {
            if (font.Device == kind && font.Key == state) return font;
        }
        if (Fonts.size() >= 16) Fonts.erase(Fonts.begin());
        const Face& face = FaceFor(state.Name);
        ResolvedFont font;
        font.Key = state;
        font.Device = kind;
        font.Font = QFont(face.Family);
        const int64_t size = Round(static_cast<double>(state.Height) / face.CellPerPixel);
        font.Font.setPixelSize(static_cast<int>(std::clamp<int64_t>(size, 1, kMaxPixelSize)));
        font.Font.setUnderline(state.Style == FontStyle::Underline);
        // Whole-pixel advances: TextWidth then adds up exactly and the digits of a spaced line
        // stay on the grid that 2 x TextWidth("0") measures.
        font.Font.setHintingPreference(QFont::PreferFullHinting);
        font.Metrics = QFontMetricsF(font.Font, device);
        font.Ascent = static_cast<int>(Round(font.Metrics.ascent()));
        font.Cell = static_cast<int>(Round(font.Metrics.ascent() + font.Metrics.descent()));
        font.SpriteMargin = font.Cell / 4 + 2;
        const QPaintEngine* engine = painter.paintEngine();
        font.Glyphs = engine != nullptr && engine->type() != QPaintEngine::Raster;
        Fonts.push_back(std::move(font));
        return Fonts.back();
    }

    // Draws `run` of `font` with the top-left corner of its cell at (x, y).
    void DrawRun(QPainter& painter, const ResolvedFont& font, TextRun& run, int32_t x, int32_t y) {
        const int64_t margin = font.SpriteMargin;
        const int64_t spriteWidth = run.Width + 2 * margin;
        const int64_t spriteHeight = font.Cell + 2 * margin;
        if (DrawsPixels(painter) && spriteWidth * spriteHeight <= kMaxSpritePixels) {
            if (run.Sprite.isNull() || !(run.SpriteColor == Text)) {
                run.Sprite = QImage(static_cast<int>(spriteWidth), static_cast<int>(spriteHeight),
                                    QImage::Format_ARGB32_Premultiplied);
                run.Sprite.fill(Qt::transparent);
                QPainter sprite(&run.Sprite);
                sprite.setFont(font.Font);
                sprite.setPen(ToQColor(Text));
                sprite.drawText(
                    QPointF(static_cast<double>(margin), static_cast<double>(margin + font.Ascent)),
                    run.Text);
                run.SpriteColor = Text;
            }
            DrawGathered();
            painter.drawImage(QPointF(static_cast<double>(int64_t{x} - margin),
                                      static_cast<double>(int64_t{y} - margin)),
                              run.Sprite);
            return;
        }
        DrawGathered();
        UseFont(painter, font.Font);
        if (TextPen.color() != ToQColor(Text)) TextPen = QPen(ToQColor(Text));
        UsePen(painter, TextPen);
        if (!run.Glyphs) font.LayOut(run, painter.device());
        // The glyphs' baseline sits a whole number of pixels below the cell's top.
        const QPointF origin(x, static_cast<double>(y) + font.Ascent - run.GlyphAscent);
        for (const QGlyphRun& glyphs : *run.Glyphs) painter.drawGlyphRun(origin, glyphs);
    }

    const DotStrips& StripsFor(Color color) {
        for (const DotStrips& strips : Strips) {
            if (strips.Color == color) return strips;
        }
        if (Strips.size() >= 4) Strips.erase(Strips.begin());
        DotStrips strips{color, QImage(kStripLength, 1, QImage::Format_ARGB32_Premultiplied),
                         QImage(1, kStripLength, QImage::Format_ARGB32_Premultiplied)};
        strips.Horizontal.fill(Qt::transparent);
        strips.Vertical.fill(Qt::transparent);
        const QRgb dot = ToQColor(color).rgba();
        for (int i = 0; i < kStripLength; i += 2) {
            strips.Horizontal.setPixel(i, 0, dot);
            strips.Vertical.setPixel(0, i, dot);
        }
        Strips.push_back(std::move(strips));
        return Strips.back();
    }

    // Dots `span` on row or column `across`, clipped to the device: on the screen every second
    // pixel, those of the parity of `anchor`; on paper dots and gaps of DotLength, the first
    // dot starting at `anchor` or a whole period after it.
    void DotPixels(QPainter& painter, bool horizontal, int64_t across, Span span, int64_t anchor,
                   Color color) {
        const DeviceFacts& device = Device(painter);
        const int64_t length = horizontal ? device.Width : device.Height;
        const int64_t limit = horizontal ? device.Height : device.Width;
        if (across < 0 || across >= limit) return;
        const int64_t dot = device.Dot;
        const int64_t period = 2 * dot;
        int64_t first = std::max<int64_t>(span.Begin, 0);
        // Up to the next start of a dot: the floored remainder, whatever the signs.
        const int64_t behind = ((first - anchor) % period + period) % period;
        if (behind != 0) first += period - behind;
        const int64_t end = std::min(span.End, length);
        if (first >= end) return;
        if (dot == 1 && DrawsPixels(painter)) {
            DrawGathered();
            const DotStrips& strips = StripsFor(color);
            for (int64_t at = first; at < end; at += kStripLength) {
                const int count = static_cast<int>(std::min<int64_t>(end - at, kStripLength));
                const int a = static_cast<int>(at);
                const int b = static_cast<int>(across);
                if (horizontal) {
                    painter.drawImage(QPoint(a, b), strips.Horizontal, QRect(0, 0, count, 1));
                } else {
                    painter.drawImage(QPoint(b, a), strips.Vertical, QRect(0, 0, 1, count));
                }
            }
            return;
        }
        // A dash pattern of dots and gaps from the first dot: one stroke per line, which keeps
        // a printer page's vector output small. The pattern starts again at each line of a
        // drawLines call, as it does at each subpath of a PDF path.
        if (GatheredOn != &painter) DrawGathered();
        if (DottedPen.color() != ToQColor(color) || DottedDot != dot) {
            DrawGathered();
            DottedPen = DotPen(ToQColor(color), dot);
            DottedDot = dot;
        }
        // The stroke ends with its last dot, not in the gap after it: a renderer that draws the
        // empty dash starting where the pattern wraps round would add a speck there.
        const int64_t tail = (end - first) % period;
        const int64_t last = tail == 0 ? end - dot : tail > dot ? end - (tail - dot) : end;
        const double mid = static_cast<double>(across) + 0.5;
        const double from = static_cast<double>(first);
        const double to = static_cast<double>(last);
        Gathered.push_back(horizontal ? QLineF(from, mid, to, mid) : QLineF(mid, from, mid, to));
        GatheredOn = &painter;
    }

    // Draws an axis-parallel line with `pen` over `span` at `across`, dotted ones anchored at
    // `anchor`; `background` fills the gaps of a dotted line when set.
    void AxisLine(QPainter& painter, const PenState& pen, bool horizontal, int64_t across,
                  Span span, int64_t anchor, const Color* background) {
        if (span.Begin >= span.End) return;
        const int64_t width = std::max<int32_t>(pen.Width, 1);
        if (pen.Style == PenStyle::Dot && width == 1) {
            if (background != nullptr) {
                if (horizontal) {
                    FillPixels(painter, span.Begin, across, span.End, across + 1, *background);
                } else {
                    FillPixels(painter, across, span.Begin, across + 1, span.End, *background);
                }
            }
            DotPixels(painter, horizontal, across, span, anchor, pen.Color);
            return;
        }
        const int64_t low = across - (width - 1) / 2;
        const int64_t high = across + width / 2 + 1;
        if (horizontal) {
            FillPixels(painter, span.Begin, low, span.End, high, pen.Color);
        } else {
            FillPixels(painter, low, span.Begin, high, span.End, pen.Color);
        }
    }
};

PainterSurface::PainterSurface(QPainter* painter) : impl_(std::make_unique<Impl>()) {
    impl_->Painter = painter;
}

PainterSurface::~PainterSurface() { impl_->DrawGathered(); }

void PainterSurface::SetPainter(QPainter* painter) {
    impl_->DrawGathered();
    impl_->Facts.reset();
    impl_->Painter = painter;
}

void PainterSurface::FinishPage() {
    impl_->DrawGathered();
    impl_->Facts.reset();
}

QPainter* PainterSurface::Painter() const { return impl_->Painter; }

void PainterSurface::SetTextColor(Color color) { impl_->Text = color; }

Color PainterSurface::TextColor() const { return impl_->Text; }

QPainter& PainterSurface::Target() {
    if (impl_->Painter == nullptr) throw std::logic_error("no painter bound to the surface");
    return *impl_->Painter;
}

void PainterSurface::TextOut(int32_t x, int32_t y, const std::string& text) {
    QPainter& painter = Target();
    if (Font().Height < 1 || text.empty()) return;
    ResolvedFont& font = impl_->FontFor(Font(), painter);
    TextRun& run = font.RunFor(text, painter.device());
    if (Brush().Style == BrushStyle::Solid) {
        impl_->FillPixels(painter, x, y, int64_t{x} + run.Width, int64_t{y} + font.Cell,
                          Brush().Color);
    }
    const DeviceFacts& device = impl_->Device(painter);
    const bool outside = int64_t{x} + run.Width < 0 || int64_t{y} + font.Cell < 0 ||
                         x > device.Width || y > device.Height;
    if (outside) return;
    impl_->DrawRun(painter, font, run, x, y);
}

int32_t PainterSurface::TextWidth(const std::string& text) {
    QPainter& painter = Target();
    if (Font().Height < 1 || text.empty()) return 0;
    return WrapTo32(impl_->FontFor(Font(), painter).RunFor(text, painter.device()).Width);
}

void PainterSurface::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    QPainter& painter = Target();
    if (x2 <= x1 || y2 <= y1) return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Brush().Style == BrushStyle::Solid)
        impl_->FillPixels(painter, x1, y1, x2, y2, Brush().Color);
    const PenState& pen = Pen();
    const int64_t width = std::max<int32_t>(pen.Width, 1);
    if (pen.Style == PenStyle::Dot && width == 1) {
        // A solid fill already lies under the gaps; a clear brush leaves them alone.
        const Span row{x1, x2};
        const Span column{y1, y2};
        impl_->AxisLine(painter, pen, true, y1, row, x1, nullptr);
        impl_->AxisLine(painter, pen, true, int64_t{y2} - 1, row, x1, nullptr);
        impl_->AxisLine(painter, pen, false, x1, column, y1, nullptr);
        impl_->AxisLine(painter, pen, false, int64_t{x2} - 1, column, y1, nullptr);
        return;
    }
    // Wider outlines grow inwards, so that nothing is drawn right of x2 - 1 or below y2 - 1.
    const int64_t left = x1;
    const int64_t top = y1;
    const int64_t right = x2;
    const int64_t bottom = y2;
    impl_->FillPixels(painter, left, top, right, std::min(top + width, bottom), pen.Color);
    impl_->FillPixels(painter, left, std::max(bottom - width, top), right, bottom, pen.Color);
    impl_->FillPixels(painter, left, top, std::min(left + width, right), bottom, pen.Color);
    impl_->FillPixels(painter, std::max(right - width, left), top, right, bottom, pen.Color);
}

void PainterSurface::MoveTo(int32_t x, int32_t y) {
    Target();
    impl_->X = x;
    impl_->Y = y;
}

void PainterSurface::LineTo(int32_t x, int32_t y) {
    QPainter& painter = Target();
    const int32_t fromX = impl_->X;
    const int32_t fromY = impl_->Y;
    impl_->X = x;
    impl_->Y = y;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Color* background = Brush().Style == BrushStyle::Solid ? &Brush().Color : nullptr;
    if (fromY == y && fromX != x) {
        const Span span = x > fromX ? Span{fromX, x} : Span{int64_t{x} + 1, int64_t{fromX} + 1};
        impl_->AxisLine(painter, Pen(), true, y, span, fromX, background);
    } else if (fromX == x && fromY != y) {
        const Span span = y > fromY ? Span{fromY, y} : Span{int64_t{y} + 1, int64_t{fromY} + 1};
        impl_->AxisLine(painter, Pen(), false, x, span, fromY, background);
    } else if (fromX != x) {
        const int width = std::max<int32_t>(Pen().Width, 1);
        QPen pen(ToQColor(Pen().Color), width,
                 Pen().Style == PenStyle::Dot && width == 1 ? Qt::DotLine : Qt::SolidLine,
                 Qt::FlatCap);
        impl_->DrawGathered();
        UsePen(painter, pen);
        painter.drawLine(QLineF(fromX, fromY, x, y));
    }
}

}  // namespace sumivex
