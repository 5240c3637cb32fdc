// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/rendering/painter_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/generation/conversion.h"
#include "src/rendering/font_faces.h"
#include "src/rendering/sheet_layout.h"
#include "tests/support/fake_choices.h"

namespace sumivex {
namespace {

using testing::FakeChoices;

constexpr QRgb kBackground = qRgb(200, 200, 200);  // stands for the window colour
constexpr Color kRed{255, 0, 0};

// Where two images of one size differ: the box of differing pixels and their count, or
// "same" when they agree.
std::string Difference(const QImage& a, const QImage& b) {
    QRect box;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    if (count == 0) return "same";
    return std::to_string(count) + " pixels in (" + std::to_string(box.left()) + "," +
           std::to_string(box.top()) + ")-(" + std::to_string(box.right()) + "," +
           std::to_string(box.bottom()) + ")";
}

// An image of `width` x `height` on which `draw` drew, straight or (`vector`) through a
// recorded picture played back onto it.
QImage Render(bool vector, int width, int height,
              const std::function<void(PainterSurface&)>& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    if (!vector) {
        QPainter painter(&image);
        PainterSurface surface(&painter);
        draw(surface);
        return image;
    }
    QPicture picture;
    picture.setBoundingRect(image.rect());
    {
        QPainter painter(&picture);
        PainterSurface surface(&painter);
        draw(surface);
    }
    QPainter player(&image);
    picture.play(&player);
    return image;
}

// The box of the pixels of `image` that are not background (empty when there are none).
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kBackground) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// One character per pixel: '#' black, 'w' white, 'r' red, '.' background, '?' anything else.
char PixelChar(QRgb pixel) {
    if (pixel == qRgb(0, 0, 0)) return '#';
    if (pixel == qRgb(255, 255, 255)) return 'w';
    if (pixel == qRgb(255, 0, 0)) return 'r';
    if (pixel == kBackground) return '.';
    return '?';
}

// Draws on an image either straight (Qt rasterises into its pixels, as for the preview) or
// through a recorded picture played back onto it, which takes the vector drawing that printer
// pages and PDF get, so that both can be checked pixel by pixel.
class SurfaceFixture : public ::testing::Test {
  protected:
    SurfaceFixture(int width, int height, bool vector)
        : image_(width, height, QImage::Format_RGB32), vector_(vector) {
        Restart();
    }

    // Starts again on a blank image with a new painter; the surface keeps its state.
    void Restart() {
        Image();
        image_.fill(kBackground);
        if (vector_) {
            picture_ = QPicture();
            picture_.setBoundingRect(image_.rect());
            painter_ = std::make_unique<QPainter>(&picture_);
        } else {
            painter_ = std::make_unique<QPainter>(&image_);
        }
        surface_.SetPainter(painter_.get());
    }

    // Finishes the drawing so that the image can be read.
    const QImage& Image() {
        if (painter_) {
            surface_.SetPainter(nullptr);
            painter_->end();
            painter_.reset();
            if (vector_) {
                QPainter player(&image_);
                picture_.play(&player);
            }
        }
        return image_;
    }
    std::string Row(int y, int x0, int x1) {
        std::string row;
        for (int x = x0; x < x1; ++x) row += PixelChar(Image().pixel(x, y));
        return row;
    }
    std::string Column(int x, int y0, int y1) {
        std::string column;
        for (int y = y0; y < y1; ++y) column += PixelChar(Image().pixel(x, y));
        return column;
    }

    QImage image_;
    bool vector_ = false;
    QPicture picture_;
    std::unique_ptr<QPainter> painter_;
    PainterSurface surface_;
};

// Geometry on a small image, for both ways of drawing.
class PainterSurfaceTest : public SurfaceFixture, public ::testing::WithParamInterface<bool> {
  protected:
    PainterSurfaceTest() : SurfaceFixture(24, 16, GetParam()) {}
};

std::string PathName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Vector" : "Pixels";
}

INSTANTIATE_TEST_SUITE_P(BothPaths, PainterSurfaceTest, ::testing::Bool(), PathName);

TEST_P(PainterSurfaceTest, RectanglesOutlineAndFillInsideTheirExclusiveEdges) {
    struct Case {
        const char* name;
        int32_t penWidth;
        PenStyle pen;
        BrushStyle brush;                // in red, so that a fill under a clear brush would show
        std::array<int32_t, 4> corners;  // x0, y0, x1, y1 as Rectangle() takes them
        std::vector<std::pair<int, std::string>> rows;  // row y from column 0
    };
    const Case cases[] = {
        {"edges are exclusive",
         1,
         PenStyle::Solid,
         BrushStyle::Solid,
         {2, 3, 10, 8},
         {{2, "............"},
          {3, "..########.."},
          {5, "..#rrrrrr#.."},
          {7, "..########.."},
          {8, "............"}}},
        {"a clear brush leaves the inside",
         1,
         PenStyle::Solid,
         BrushStyle::Clear,
         {2, 3, 10, 8},
         {{5, "..#......#.."}}},
        {"wide outlines grow inwards, dotted or not",
         3,
         PenStyle::Dot,
         BrushStyle::Solid,
         {2, 3, 12, 12},
         {{2, ".............."},
          {3, "..##########.."},
          {6, "..###rrrr###.."},
          {11, "..##########.."},
          {12, ".............."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        surface_.Pen().Width = c.penWidth;
        surface_.Pen().Style = c.pen;
        surface_.Brush() = BrushState{c.brush, kRed};
        const auto [x0, y0, x1, y1] = c.corners;
        surface_.Rectangle(x0, y0, x1, y1);
        for (const auto& [y, row] : c.rows)
            EXPECT_EQ(Row(y, 0, static_cast<int>(row.size())), row) << "row " << y;
    }
}

TEST_P(PainterSurfaceTest, DottedRectangleUnderSolidBrushFillsTheGaps) {
    surface_.Pen().Style = PenStyle::Dot;
    surface_.Brush() = BrushState{BrushStyle::Solid, kRed};
    surface_.Rectangle(2, 3, 11, 9);
    EXPECT_EQ(Row(3, 0, 12), "..#r#r#r#r#.");
    // The bottom edge starts its own dots at x1, so the corner (2, 8) is set.
    EXPECT_EQ(Column(2, 2, 10), ".#r#r##.");
}

TEST_P(PainterSurfaceTest, EmptyRectangleDrawsNothing) {
    surface_.Rectangle(5, 5, 5, 9);
    surface_.Rectangle(9, 5, 5, 9);
    surface_.Rectangle(5, 9, 9, 5);
    EXPECT_EQ(Row(5, 0, 12), "............");
}

TEST_P(PainterSurfaceTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        const char* name;
        int32_t width;
        PenStyle style;
        BrushStyle brush;
        int32_t from;
        int32_t to;
        const char* row;  // columns 0 to 13 of row 5
    };
    const Case cases[] = {
        {"solid forward", 1, PenStyle::Solid, BrushStyle::Clear, 2, 10, "..########...."},
        {"solid backward", 1, PenStyle::Solid, BrushStyle::Clear, 10, 2, "...########..."},
        {"dotted forward", 1, PenStyle::Dot, BrushStyle::Clear, 2, 10, "..#.#.#.#....."},
        {"dotted backward", 1, PenStyle::Dot, BrushStyle::Clear, 10, 2, "....#.#.#.#..."},
        {"dotted, solid brush", 1, PenStyle::Dot, BrushStyle::Solid, 2, 10, "..#r#r#r#r...."},
        {"one pixel", 1, PenStyle::Dot, BrushStyle::Clear, 3, 4, "...#.........."},
        {"no length", 1, PenStyle::Solid, BrushStyle::Clear, 3, 3, ".............."},
        {"width 0 draws as 1", 0, PenStyle::Solid, BrushStyle::Clear, 2, 10, "..########...."},
        {"negative width draws as 1", -3, PenStyle::Dot, BrushStyle::Clear, 2, 10,
         "..#.#.#.#....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        surface_.Pen() = PenState{clBlack, c.width, c.style};
        surface_.Brush() = BrushState{c.brush, kRed};
        surface_.MoveTo(c.from, 5);
        surface_.LineTo(c.to, 5);
        EXPECT_EQ(Row(5, 0, 14), c.row);
        EXPECT_EQ(Row(4, 0, 14), "..............");
        EXPECT_EQ(Row(6, 0, 14), "..............");

        Restart();
        surface_.MoveTo(5, c.from);
        surface_.LineTo(5, c.to);
        EXPECT_EQ(Column(5, 0, 14), c.row);
    }
}

TEST_P(PainterSurfaceTest, WideLinesAreSolidBands) {
    struct Case {
        int32_t width;
        const char* column;  // rows 0 to 9 of column 3
    };
    const Case cases[] = {{2, ".....##..."}, {3, "....###..."}, {4, "....####.."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Restart();
        surface_.Pen() = PenState{clBlack, c.width, PenStyle::Dot};
        surface_.MoveTo(2, 5);
        surface_.LineTo(10, 5);
        EXPECT_EQ(Column(3, 0, 10), c.column);
        EXPECT_EQ(Column(10, 0, 10), "..........");
    }
}

TEST_P(PainterSurfaceTest, LineToMovesTheCurrentPoint) {
    surface_.MoveTo(2, 2);
    surface_.LineTo(6, 2);
    surface_.LineTo(6, 6);
    EXPECT_EQ(Row(2, 0, 8), "..#####.");  // (6, 2) is the second line's first pixel
    EXPECT_EQ(Column(6, 0, 8), "..####..");
}

TEST_P(PainterSurfaceTest, AbsurdCoordinatesClipWithoutLosingTheDots) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    surface_.Pen().Style = PenStyle::Dot;
    surface_.Brush().Style = BrushStyle::Clear;
    surface_.MoveTo(kMin, 3);  // an even start: the dots fall on even columns
    surface_.LineTo(kMax, 3);
    surface_.MoveTo(kMax, 5);  // an odd start, drawn backwards
    surface_.LineTo(kMin, 5);
    surface_.MoveTo(7, kMax);
    surface_.LineTo(7, kMin);
    surface_.Rectangle(kMin, kMin, kMax, kMax);  // its edges lie far outside
    EXPECT_EQ(Row(3, 0, 6), "#.#.#.");
    EXPECT_EQ(Row(5, 0, 6), ".#.#.#");
    EXPECT_EQ(Column(7, 0, 6), ".#.#.#");
}

TEST_P(PainterSurfaceTest, AbsurdSizesDrawWithoutFailing) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    surface_.Pen().Width = kMax;
    surface_.MoveTo(kMin, kMin);
    surface_.LineTo(kMax, kMax);  // slanted, left to Qt
    surface_.Rectangle(kMin, kMin, kMax, kMax);
    surface_.Font() = FontState{kMinchoFace, kMax, FontStyle::Underline};
    surface_.TextOut(kMin, kMin, "123");
    surface_.TextOut(kMax, 0, "123");
    EXPECT_GT(surface_.TextWidth("1"), 0);
    EXPECT_EQ(Row(8, 0, 4), "####");  // the widest pen covers the whole image
}

TEST_P(PainterSurfaceTest, OthersChangingThePainterDoNotLeakIn) {
    surface_.Pen().Style = PenStyle::Dot;
    surface_.Brush().Style = BrushStyle::Clear;
    surface_.MoveTo(2, 3);
    surface_.LineTo(10, 3);
    painter_->setPen(QPen(Qt::red, 5));  // someone else draws with the same painter
    painter_->setBrush(Qt::red);
    surface_.MoveTo(2, 5);
    surface_.LineTo(10, 5);
    EXPECT_EQ(Row(3, 0, 12), "..#.#.#.#...");
    EXPECT_EQ(Row(5, 0, 12), "..#.#.#.#...");
    EXPECT_EQ(Row(6, 0, 12), "............");
}

TEST_P(PainterSurfaceTest, WithoutAPainterDrawingThrows) {
    PainterSurface unbound;
    EXPECT_THROW(unbound.TextOut(0, 0, "1"), std::logic_error);
    EXPECT_THROW(unbound.TextWidth("1"), std::logic_error);
    EXPECT_THROW(unbound.Rectangle(0, 0, 1, 1), std::logic_error);
    EXPECT_THROW(unbound.MoveTo(0, 0), std::logic_error);
    EXPECT_THROW(unbound.LineTo(1, 1), std::logic_error);
}

TEST_P(PainterSurfaceTest, StateReadsBackAsSetAndOutlivesThePainter) {
    surface_.Font() = FontState{kGothicFace, 17, FontStyle::Underline};
    surface_.Pen() = PenState{kRed, 3, PenStyle::Dot};
    surface_.Brush() = BrushState{BrushStyle::Clear, kRed};
    surface_.TextOut(0, 0, "1");
    Image();
    EXPECT_EQ(surface_.Font(), (FontState{kGothicFace, 17, FontStyle::Underline}));
    EXPECT_EQ(surface_.Pen(), (PenState{kRed, 3, PenStyle::Dot}));
    EXPECT_EQ(surface_.Brush(), (BrushState{BrushStyle::Clear, kRed}));
}

// Text: cell placement, brush behaviour, underline and advances, on a larger image.
class PainterTextTest : public SurfaceFixture {
  protected:
    PainterTextTest() : SurfaceFixture(400, 300, false) {}

    // The box of pixels that are not background, or an empty box.
    QRect Ink() { return InkBox(Image()); }
};

TEST_F(PainterTextTest, SolidBrushFillsTheCellFromItsTopLeftCorner) {
    for (const int32_t height : {6, 9, 12, 14, 16, 93, 140, 248}) {
        SCOPED_TRACE(height);
        Restart();
        surface_.Font() = FontState{kMinchoFace, height, FontStyle::Plain};
        surface_.Brush() = BrushState{BrushStyle::Solid, kRed};
        const int32_t width = surface_.TextWidth("1 2");
        surface_.TextOut(7, 5, "1 2");
        const QRect ink = Ink();
        EXPECT_EQ(ink.left(), 7);
        EXPECT_EQ(ink.top(), 5);
        EXPECT_EQ(ink.width(), width);
        // The real cell of the nearest whole pixel size is within a pixel of the height asked.
        EXPECT_NEAR(ink.height(), height, 1);
        EXPECT_EQ(surface_.Font().Height, height);
    }
}

TEST_F(PainterTextTest, ClearBrushDrawsGlyphsOnly) {
    surface_.Font() = FontState{kMinchoFace, 32, FontStyle::Plain};
    surface_.Brush().Style = BrushStyle::Clear;
    surface_.TextOut(10, 10, "1");
    const QImage& image = Image();
    EXPECT_EQ(image.pixel(10, 10), kBackground);  // the cell's corner stays as it was
    const QRect ink = Ink();
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 10);
    EXPECT_LT(ink.bottom(), 10 + 32);
}

TEST_F(PainterTextTest, UnderlineCoversTheBlanks) {
    surface_.Font() = FontState{kMinchoFace, 32, FontStyle::Underline};
    surface_.Brush().Style = BrushStyle::Clear;
    const int32_t width = surface_.TextWidth("+   4 5");
    surface_.TextOut(10, 10, "+   4 5");
    // Some row of the cell is dark from the first to the last column of the text, the wide
    // blank between '+' and '4' included.
    const QImage& image = Image();
    bool found = false;
    for (int y = 10; y < 10 + 34 && !found; ++y) {
        bool whole = true;
        for (int x = 11; x < 10 + width - 1 && whole; ++x) whole = qGray(image.pixel(x, y)) < 100;
        found = whole;
    }
    EXPECT_TRUE(found);
}

TEST_F(PainterTextTest, GridCharactersShareOneAdvance) {
    for (const char* face : {kMinchoFace, kGothicFace}) {
        for (const int32_t height : {16, 248}) {
            SCOPED_TRACE(::testing::Message() << face << " " << height);
            surface_.Font() = FontState{face, height, FontStyle::Plain};
            const int32_t zero = surface_.TextWidth("0");
            EXPECT_GT(zero, 0);
            for (const char* text : {"1", "9", " ", "+", "-", "="}) {
                EXPECT_EQ(surface_.TextWidth(text), zero) << text;
            }
            EXPECT_EQ(surface_.TextWidth("1 2 3"), 5 * zero);
            surface_.Font().Style = FontStyle::Underline;
            EXPECT_EQ(surface_.TextWidth("+   4 5"), 7 * zero);
        }
    }
}

TEST_F(PainterTextTest, TextKeepsItsColourWhateverThePainterHolds) {
    surface_.Font() = FontState{kMinchoFace, 40, FontStyle::Plain};
    surface_.Brush().Style = BrushStyle::Clear;
    surface_.SetTextColor(kRed);
    EXPECT_EQ(surface_.TextColor(), kRed);
    surface_.TextOut(10, 10, "8");
    painter_->setPen(Qt::green);
    painter_->setFont(QFont());
    surface_.TextOut(60, 10, "8");
    const QImage& image = Image();
    EXPECT_EQ(InkBox(image.copy(0, 0, 50, 60)).width(), InkBox(image.copy(50, 0, 50, 60)).width());
    int red = 0;
    int green = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0)) ++red;
            if (qGreen(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100) ++green;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(green, 0);
}

TEST_F(PainterTextTest, NonPositiveHeightsDrawNothing) {
    for (const int32_t height : {0, -16, std::numeric_limits<int32_t>::min()}) {
        surface_.Font().Height = height;
        EXPECT_EQ(surface_.TextWidth("123"), 0);
        surface_.TextOut(10, 10, "123");
    }
    EXPECT_TRUE(Ink().isEmpty());
}

// The preview: a full sheet on the pane's 320 x 441 image.
class PreviewPixelTest : public SurfaceFixture, public ::testing::WithParamInterface<bool> {
  protected:
    PreviewPixelTest() : SurfaceFixture(kPaneWidth, kPaneHeight, GetParam()) {
        for (int k = 1; k <= 18; ++k) {
            state_.Table[k].FirstText = IntToStr(100 + k);
            state_.Table[k].SecondText = IntToStr(k);
        }
        state_.ProblemCount = 18;
        state_.ShowAnswers = 1;
    }

    // The grid's column width at the column font height, as the first cell measures it.
    int32_t ColumnWidth() {
        const FontState saved = surface_.Font();
        surface_.Font() = FontState{kMinchoFace, 16, FontStyle::Plain};
        const int32_t width = 2 * surface_.TextWidth("0");
        surface_.Font() = saved;
        return width;
    }

    SheetState state_;
    FakeChoices choices_;
};

INSTANTIATE_TEST_SUITE_P(BothPaths, PreviewPixelTest, ::testing::Bool(), PathName);

TEST_P(PreviewPixelTest, WhitePageStopsBeforeTheLastColumnAndRow) {
    MakePrint(surface_, kPaneWidth, kPaneHeight, choices_, state_);
    const QImage& image = Image();
    for (int y = 0; y < 440; ++y) {
        ASSERT_EQ(PixelChar(image.pixel(319, y)), '.') << y;
        // The page's left and right edges: the white outline, never covered by a cell.
        ASSERT_EQ(PixelChar(image.pixel(0, y)), 'w') << y;
        ASSERT_EQ(PixelChar(image.pixel(318, y)), 'w') << y;
    }
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(PixelChar(image.pixel(x, 440)), '.') << x;
        ASSERT_EQ(PixelChar(image.pixel(x, 0)), x < 319 ? 'w' : '.') << x;
        ASSERT_EQ(PixelChar(image.pixel(x, 439)), x < 319 ? 'w' : '.') << x;
    }
}

TEST_P(PreviewPixelTest, FirstCellGridIsDottedAtWidthOne) {
    const int32_t cw = ColumnWidth();
    MakePrint(surface_, kPaneWidth, kPaneHeight, choices_, state_);
    const int32_t right = 15 + 4 * cw;  // '101' and '1': four grid columns
    std::string dotted;
    for (int32_t x = 15; x < right; ++x) dotted += (x - 15) % 2 == 0 ? '#' : 'w';
    dotted[dotted.size() - 1] = '#';  // the right edge's own first dot
    EXPECT_EQ(Row(60, 15, right), dotted);
    EXPECT_EQ(Row(60, 14, 15), "w");
    EXPECT_EQ(Row(60, right, right + 1), "w");
    std::string column;
    for (int32_t y = 60; y < 60 + 48; ++y) column += (y - 60) % 2 == 0 ? '#' : 'w';
    column[column.size() - 1] = '#';  // the bottom edge's own first dot
    EXPECT_EQ(Column(15, 60, 108), column);
    EXPECT_EQ(Column(15, 108, 109), "w");
}

TEST_P(PreviewPixelTest, GridAtWidthTwoIsSolid) {
    const int32_t cw = ColumnWidth();
    choices_.Width = 2;
    MakePrint(surface_, kPaneWidth, kPaneHeight, choices_, state_);
    const int32_t right = 15 + 4 * cw;
    // The outline grows inwards: rows 60 and 61, columns 15 and 16.
    EXPECT_EQ(Row(60, 15, right), std::string(static_cast<size_t>(right - 15), '#'));
    EXPECT_EQ(Row(61, 17, right - 2), std::string(static_cast<size_t>(right - 19), '#'));
    EXPECT_EQ(Column(15, 60, 108), std::string(48, '#'));
    EXPECT_EQ(Column(16, 60, 108), std::string(48, '#'));
    EXPECT_EQ(Row(59, 15, right), std::string(static_cast<size_t>(right - 15), 'w'));
    // The line between the first two grid columns: a band over columns cw and cw + 1 from x.
    EXPECT_EQ(Column(15 + cw, 62, 75), std::string(13, '#'));
    EXPECT_EQ(Column(16 + cw, 62, 75), std::string(13, '#'));
}

TEST_P(PreviewPixelTest, RedrawLeavesNoTraceInsideTheWhitePage) {
    state_.LeftMargin = 40;
    choices_.Width = 4;
    MakePrint(surface_, kPaneWidth, kPaneHeight, choices_, state_);
    state_.LeftMargin = 15;
    choices_.Width = 1;
    MakePrint(surface_, kPaneWidth, kPaneHeight, choices_, state_);
    const QImage second = Image().copy();

    const QImage fresh = Render(vector_, kPaneWidth, kPaneHeight, [&](PainterSurface& surface) {
        surface.Pen() = PenState{clBlack, 1, PenStyle::Dot};  // as the earlier sheets left it
        MakePrint(surface, kPaneWidth, kPaneHeight, choices_, state_);
    });
    EXPECT_EQ(Difference(second, fresh), "same");
}

// The preview's lines and rectangles drawn straight into the image and played back from their
// vector drawing agree pixel for pixel: the ready-made dotted strips change nothing but speed.
// The texts are drawn in the page's white, so that only where the glyphs are put is left to
// the next test: the font engine may hint glyphs differently on the two ways.
TEST(PainterPathsTest, PixelAndVectorDrawingGiveTheSameGeometry) {
    SheetState state;
    for (int k = 1; k <= 18; ++k) {
        state.Table[k].FirstText = IntToStr(10000 + k * 4321 % 89999);
        state.Table[k].SecondText = IntToStr(k * 77);
    }
    state.ProblemCount = 18;
    state.ShowAnswers = 1;
    FakeChoices choices;
    for (const int style : {0, 1}) {
        for (const int width : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << "style " << style << " width " << width);
            choices.Style = static_cast<ProblemStyle>(style);
            choices.Width = width;
            auto draw = [&](PainterSurface& surface) {
                surface.SetTextColor(clWhite);
                MakePrint(surface, kPaneWidth, kPaneHeight, choices, state);
                MakePrint(surface, kPaneWidth, kPaneHeight, choices, state);  // from the caches
            };
            const QImage direct = Render(false, kPaneWidth, kPaneHeight, draw);
            EXPECT_EQ(Difference(direct, Render(true, kPaneWidth, kPaneHeight, draw)), "same");
            EXPECT_NE(Difference(direct, Render(false, kPaneWidth, kPaneHeight, [](auto&) {})),
                      "same");
        }
    }
}

// A text lands on the same pixels on both ways, give or take the glyphs' own hinting.
TEST(PainterPathsTest, PixelAndVectorDrawingPlaceTextAlike) {
    for (const int32_t height : {9, 16, 40}) {
        for (const FontStyle style : {FontStyle::Plain, FontStyle::Underline}) {
            SCOPED_TRACE(::testing::Message() << height << (style == FontStyle::Plain ? "" : " u"));
            auto draw = [&](PainterSurface& surface) {
                surface.Font() = FontState{kMinchoFace, height, style};
                surface.Brush().Style = BrushStyle::Clear;
                surface.TextOut(20, 30, "+ 1 2 3");
            };
            const QRect pixels = InkBox(Render(false, 300, 120, draw));
            const QRect vector = InkBox(Render(true, 300, 120, draw));
            ASSERT_FALSE(pixels.isEmpty());
            EXPECT_NEAR(pixels.left(), vector.left(), 1);
            EXPECT_NEAR(pixels.right(), vector.right(), 1);
            EXPECT_NEAR(pixels.top(), vector.top(), 1);
            EXPECT_NEAR(pixels.bottom(), vector.bottom(), 1);
        }
    }
}

#if defined(SUMIVEX_GS) && defined(SUMIVEX_PDFTOPPM)
// A page of `dpi` on which `draw` drew, written as a PDF document the way the printer lays its
// pages out, and rendered back at `dpi` by `renderer` (Ghostscript, as CUPS's raster filters
// run it, or Poppler) without anti-aliasing, in grey.
QImage PaperRender(const char* renderer, int dpi,
                   const std::function<void(PainterSurface&)>& draw) {
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        // Five inches square: room for the lines, and a small picture at 600 dpi.
        writer.setPageSize(QPageSize(QSizeF(5, 5), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterSurface surface(&painter);
        draw(surface);
    }
    const QString png = dir.filePath(QStringLiteral("page.png"));
    const QString resolution = QString::number(dpi);
    QProcess process;
    if (QString::fromLatin1(renderer) == QStringLiteral("gs")) {
        process.start(
            QStringLiteral(SUMIVEX_GS),
            {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
             QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pnggray"),
             QStringLiteral("-dTextAlphaBits=1"), QStringLiteral("-dGraphicsAlphaBits=1"),
             QStringLiteral("-r") + resolution, QStringLiteral("-sOutputFile=") + png, pdf});
    } else {
        process.start(QStringLiteral(SUMIVEX_PDFTOPPM),
                      {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-aa"),
                       QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                       QStringLiteral("-r"), resolution, QStringLiteral("-singlefile"), pdf,
                       dir.filePath(QStringLiteral("page"))});
    }
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QImage(png);
}

// The lengths of the dark runs and of the light runs between them along a row or a column of
// `image` from `from` to `to`.
struct Runs {
    std::vector<int> dark;
    std::vector<int> light;
};
Runs RunsAlong(const QImage& image, bool horizontal, int across, int from, int to) {
    Runs runs;
    int length = 0;
    bool dark = false;
    for (int at = from; at <= to; ++at) {
        const QRgb pixel = horizontal ? image.pixel(at, across) : image.pixel(across, at);
        const bool now = qGray(pixel) < 128;
        if (at != from && now != dark) {
            (dark ? runs.dark : runs.light).push_back(length);
            length = 0;
        }
        dark = now;
        ++length;
    }
    (dark ? runs.dark : runs.light).push_back(length);
    return runs;
}

// The first runs of `runs`, dark and light by turns, for a failure's message.
std::string Pattern(const Runs& runs) {
    std::string pattern;
    for (size_t i = 0; i < 8 && i < runs.dark.size(); ++i) {
        pattern += std::to_string(runs.dark[i]) + " on ";
        if (i < runs.light.size()) pattern += std::to_string(runs.light[i]) + " off ";
    }
    pattern += "… ";
    for (size_t i = runs.dark.size() > 4 ? runs.dark.size() - 4 : 0; i < runs.dark.size(); ++i) {
        pattern += std::to_string(runs.dark[i]) + " on ";
        if (i < runs.light.size()) pattern += std::to_string(runs.light[i]) + " off ";
    }
    return pattern;
}

// On paper the grid's dots stay dots on a printer, whose filters render the job at its
// resolution and widen every mark a little (Ghostscript's fill adjustment, any part of a
// pixel): the document's dots and gaps are 1/100 inch each, three of a 300 dpi printer's pixels
// (six at 600 dpi), and each prints apart from the next, with no speck past the line's end.
// Dots of one pixel, as on the screen, print as a solid line there.
TEST(PaperDotsTest, EveryDotOfAGridLinePrintsApartAtThePrintersResolution) {
    struct Case {
        const char* renderer;
        int dpi;
        int dot;  // pixels of a dot and of a gap in the document
    };
    const Case cases[] = {
        {"gs", 300, 3}, {"gs", 600, 6}, {"pdftoppm", 300, 3}, {"pdftoppm", 600, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.renderer << " at " << c.dpi << " dpi");
        // A line along from two inches to four at one inch down, and one down from two inches
        // to four at one inch in, apart from each other.
        const int from = 2 * c.dpi, to = 4 * c.dpi, at = c.dpi;
        const QImage page = PaperRender(c.renderer, c.dpi, [&](PainterSurface& surface) {
            surface.Pen().Style = PenStyle::Dot;
            surface.Pen().Width = 1;
            surface.MoveTo(from, at);
            surface.LineTo(to, at);
            surface.MoveTo(at, from);
            surface.LineTo(at, to);
        });
        ASSERT_FALSE(page.isNull());
        for (const bool horizontal : {true, false}) {
            SCOPED_TRACE(horizontal ? "along" : "down");
            const Runs runs = RunsAlong(page, horizontal, at, from, to - 1);
            // One dark run for every dot drawn: none ran into the next, none was added.
            EXPECT_EQ(static_cast<int>(runs.dark.size()), (to - from) / (2 * c.dot))
                << Pattern(runs);
            EXPECT_LE(*std::max_element(runs.dark.begin(), runs.dark.end()), c.dot + 1)
                << Pattern(runs);
            EXPECT_GE(*std::min_element(runs.light.begin(), runs.light.end()), c.dot - 1)
                << Pattern(runs);
        }
    }
}

// A page of a document that is larger than the page before it is drawn out to its own edges:
// the device's size is taken again for each page, not kept from the first.
TEST(PaperPagesTest, ALargerSecondPageIsDrawnToItsOwnEdges) {
    constexpr int kDpi = 100;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QSizeF(2, 2), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterSurface surface(&painter);
        surface.Pen() = PenState{clBlack, 1, PenStyle::Dot};
        surface.MoveTo(10, 10);
        surface.LineTo(150, 10);
        surface.FinishPage();
        writer.setPageSize(QPageSize(QSizeF(5, 5), QPageSize::Inch));
        ASSERT_TRUE(writer.newPage());
        // A dotted line across the whole page and a black square by its far corner, both out
        // of the first page's two inches.
        surface.MoveTo(0, 300);
        surface.LineTo(500, 300);
        surface.Brush() = BrushState{BrushStyle::Solid, clBlack};
        surface.Pen() = PenState{clBlack, 1, PenStyle::Solid};
        surface.Rectangle(440, 440, 480, 480);
    }
    QProcess process;
    process.start(QStringLiteral(SUMIVEX_PDFTOPPM),
                  {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                   QStringLiteral("2"), QStringLiteral("-gray"), QStringLiteral("-png"),
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-r"), QString::number(kDpi),
                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_EQ(page.size(), QSize(500, 500));
    const Runs runs = RunsAlong(page, true, 300, 0, 499);
    // Dots of 1/100 inch, one pixel here, every second pixel to the page's right edge.
    EXPECT_GE(runs.dark.size(), 240u) << Pattern(runs);
    int last = 0;
    for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, 300)) < 128) last = x;
    EXPECT_GE(last, 495) << Pattern(runs);
    EXPECT_LT(qGray(page.pixel(470, 470)), 128);
    EXPECT_LT(qGray(page.pixel(441, 479)), 128);
    EXPECT_GT(qGray(page.pixel(430, 470)), 128);
}
#endif

}  // namespace
}  // namespace sumivex
