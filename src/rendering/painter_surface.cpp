#include "src/rendering/painter_surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>
#include <map>
#include <stdexcept>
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

QColor ToQColor(Color color) { return QColor(color.Red, color.Green, color.Blue); }

// A font of the surface as Qt draws it on one device.
struct ResolvedFont {
    FontState Key;
    const QPaintDevice* Device = nullptr;
    QFont Font;
    QFontMetricsF Metrics{QFont()};
    int Ascent = 0;  // pixels from the cell's top to the baseline
    int Cell = 0;    // the real cell height, ascent plus descent
};

// A face looked up by name: the family Qt uses and its cell height per pixel of size.
struct Face {
    QString Family;
    double CellPerPixel = 1.0;
};

struct Span {
    int64_t Begin = 0;  // first pixel
    int64_t End = 0;    // one past the last pixel
};

}  // namespace

struct PainterSurface::Impl {
    QPainter* Painter = nullptr;
    Color Text = clBlack;
    int32_t X = 0;
    int32_t Y = 0;
    std::map<std::string, Face> Faces;
    std::vector<ResolvedFont> Fonts;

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
    const ResolvedFont& FontFor(const FontState& state, const QPaintDevice* device) {
        for (const ResolvedFont& font : Fonts) {
            if (font.Device == device && font.Key == state) return font;
        }
        if (Fonts.size() >= 16) Fonts.erase(Fonts.begin());
        const Face& face = FaceFor(state.Name);
        ResolvedFont font;
        font.Key = state;
        font.Device = device;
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
        Fonts.push_back(font);
        return Fonts.back();
    }
};

namespace {

int64_t DeviceWidth(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->width() : 0;
}
int64_t DeviceHeight(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->height() : 0;
}

// Fills the pixels [x1, x2) x [y1, y2), clipped to the device.
void FillPixels(QPainter& painter, int64_t x1, int64_t y1, int64_t x2, int64_t y2, Color color) {
    x1 = std::max<int64_t>(x1, -kClipMargin);
    y1 = std::max<int64_t>(y1, -kClipMargin);
    x2 = std::min<int64_t>(x2, DeviceWidth(painter) + kClipMargin);
    y2 = std::min<int64_t>(y2, DeviceHeight(painter) + kClipMargin);
    if (x1 >= x2 || y1 >= y2) return;
    painter.fillRect(QRect(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
                           QPoint(static_cast<int>(x2 - 1), static_cast<int>(y2 - 1))),
                     ToQColor(color));
}

// Sets every second pixel of `span` on row or column `across`, those of the parity of `anchor`,
// clipped to the device.
void DotPixels(QPainter& painter, bool horizontal, int64_t across, Span span, int64_t anchor,
               Color color) {
    const int64_t length = horizontal ? DeviceWidth(painter) : DeviceHeight(painter);
    const int64_t limit = horizontal ? DeviceHeight(painter) : DeviceWidth(painter);
    if (across < 0 || across >= limit) return;
    int64_t first = std::max<int64_t>(span.Begin, 0);
    if (((first - anchor) & 1) != 0) ++first;
    const int64_t end = std::min(span.End, length);
    if (first >= end) return;
    // A dash pattern of one pixel on, one off from the first dot: one stroke instead of a
    // stroke per dot, which keeps a printer page's vector output small.
    QPen pen(ToQColor(color), 1.0, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    const double mid = static_cast<double>(across) + 0.5;
    const double from = static_cast<double>(first);
    const double to = static_cast<double>(end);
    painter.drawLine(horizontal ? QLineF(from, mid, to, mid) : QLineF(mid, from, mid, to));
}

// Draws an axis-parallel line with `pen` over `span` at `across`, dotted ones anchored at
// `anchor`; `background` fills the gaps of a dotted line when set.
void AxisLine(QPainter& painter, const PenState& pen, bool horizontal, int64_t across, Span span,
              int64_t anchor, const Color* background) {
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

}  // namespace

PainterSurface::PainterSurface(QPainter* painter) : impl_(std::make_unique<Impl>()) {
    impl_->Painter = painter;
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::SetPainter(QPainter* painter) {
    impl_->Painter = painter;
    impl_->Fonts.clear();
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
    const ResolvedFont& font = impl_->FontFor(Font(), painter.device());
    const QString qtext = QString::fromUtf8(text);
    const int64_t width = Round(font.Metrics.horizontalAdvance(qtext));
    if (Brush().Style == BrushStyle::Solid) {
        FillPixels(painter, x, y, int64_t{x} + width, int64_t{y} + font.Cell, Brush().Color);
    }
    const bool outside = int64_t{x} + width < 0 || int64_t{y} + font.Cell < 0 ||
                         x > DeviceWidth(painter) || y > DeviceHeight(painter);
    if (outside) return;
    painter.setFont(font.Font);
    painter.setPen(ToQColor(impl_->Text));
    painter.drawText(QPointF(x, static_cast<double>(y) + font.Ascent), qtext);
}

int32_t PainterSurface::TextWidth(const std::string& text) {
    QPainter& painter = Target();
    if (Font().Height < 1 || text.empty()) return 0;
    const ResolvedFont& font = impl_->FontFor(Font(), painter.device());
    return WrapTo32(Round(font.Metrics.horizontalAdvance(QString::fromUtf8(text))));
}

void PainterSurface::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    QPainter& painter = Target();
    if (x2 <= x1 || y2 <= y1) return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Brush().Style == BrushStyle::Solid) FillPixels(painter, x1, y1, x2, y2, Brush().Color);
    const PenState& pen = Pen();
    const int64_t width = std::max<int32_t>(pen.Width, 1);
    if (pen.Style == PenStyle::Dot && width == 1) {
        // A solid fill already lies under the gaps; a clear brush leaves them alone.
        const Span row{x1, x2};
        const Span column{y1, y2};
        AxisLine(painter, pen, true, y1, row, x1, nullptr);
        AxisLine(painter, pen, true, int64_t{y2} - 1, row, x1, nullptr);
        AxisLine(painter, pen, false, x1, column, y1, nullptr);
        AxisLine(painter, pen, false, int64_t{x2} - 1, column, y1, nullptr);
        return;
    }
    // Wider outlines grow inwards, so that nothing is drawn right of x2 - 1 or below y2 - 1.
    const int64_t left = x1;
    const int64_t top = y1;
    const int64_t right = x2;
    const int64_t bottom = y2;
    FillPixels(painter, left, top, right, std::min(top + width, bottom), pen.Color);
    FillPixels(painter, left, std::max(bottom - width, top), right, bottom, pen.Color);
    FillPixels(painter, left, top, std::min(left + width, right), bottom, pen.Color);
    FillPixels(painter, std::max(right - width, left), top, right, bottom, pen.Color);
}

void PainterSurface::MoveTo(int32_t x, int32_t y) {
    Target();
    impl_->X = x;
    impl_->Y = y;
}

void PainterSurface::LineTo(int32_t x, int32_t y) {
    QPainter& painter = Target();
    const int32_t from_x = impl_->X;
    const int32_t from_y = impl_->Y;
    impl_->X = x;
    impl_->Y = y;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Color* background = Brush().Style == BrushStyle::Solid ? &Brush().Color : nullptr;
    if (from_y == y && from_x != x) {
        const Span span = x > from_x ? Span{from_x, x} : Span{int64_t{x} + 1, int64_t{from_x} + 1};
        AxisLine(painter, Pen(), true, y, span, from_x, background);
    } else if (from_x == x && from_y != y) {
        const Span span = y > from_y ? Span{from_y, y} : Span{int64_t{y} + 1, int64_t{from_y} + 1};
        AxisLine(painter, Pen(), false, x, span, from_y, background);
    } else if (from_x != x) {
        const int width = std::max<int32_t>(Pen().Width, 1);
        QPen pen(ToQColor(Pen().Color), width,
                 Pen().Style == PenStyle::Dot && width == 1 ? Qt::DotLine : Qt::SolidLine,
                 Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QLineF(from_x, from_y, x, y));
    }
}

}  // namespace sumivex
