// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on an X server whose desktop sets a font resolution of its own (Xft.dpi or
// QT_FONT_DPI), run once for each resolution and screen size by CTest. SUMIVEX_EXPECTED_DPI
// names the resolution in force, SUMIVEX_EXPECTED_SCALE the factor the window is shown at,
// SUMIVEX_SCREENSHOT where the window's picture is saved, and SUMIVEX_REFERENCE (for the raised
// resolutions) the picture taken at 96 dpi.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRadioButton>
#include <QRect>
#include <QSaveFile>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "src/ui/bevel.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"
#include "src/ui/shape.h"
#include "tests/support/contrast.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/screen_grab.h"

namespace sumivex {
namespace {

using testing::Contrast;
using testing::GrabWhenShown;
using testing::RecordingMessageBoxes;

QString Setting(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// The window shown on the X server and the picture the server shows of it.
class ScreenResolutionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // A steady text cursor, so that pictures taken at different moments can be compared.
        QApplication::setCursorFlashTime(0);
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        ASSERT_NE(form_->screen(), nullptr);
        ASSERT_TRUE(GrabWhenShown(*form_, shot_))
            << "the screen shows the window as it paints itself";
        scale_ = form_->devicePixelRatio();
    }

    // `rect` of `widget` in the picture's pixels.
    QRect InShot(const QWidget* widget, const QRect& rect) const {
        const QRect window(widget->mapTo(form_.get(), rect.topLeft()), rect.size());
        return QRect(window.topLeft() * scale_, window.size() * scale_);
    }

    // How many pixels of `area` of the picture are ink: clearly darker than the window.
    int Ink(const QRect& area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(shot_.pixel(x, y)) < 128) ++count;
        return count;
    }

    std::unique_ptr<TForm1> form_;
    QImage shot_;
    qreal scale_ = 1;
};

TEST_F(ScreenResolutionTest, TheDesktopsResolutionIsInForce) {
    bool ok = false;
    const int expected = Setting("SUMIVEX_EXPECTED_DPI").toInt(&ok);
    ASSERT_TRUE(ok) << "SUMIVEX_EXPECTED_DPI names the resolution the test runs under";
    // Qt may take part of the resolution as a whole scale factor of the window.
    const qreal dpi = form_->screen()->logicalDotsPerInch() * scale_;
    EXPECT_NEAR(dpi, expected, 1.0);
    const double expectedScale = Setting("SUMIVEX_EXPECTED_SCALE").toDouble(&ok);
    ASSERT_TRUE(ok) << "SUMIVEX_EXPECTED_SCALE names the factor the window is shown at";
    EXPECT_DOUBLE_EQ(scale_, expectedScale);
    // The controls measure their parts for the style at 96 dpi, whatever the screen's.
    const QRadioButton* item = form_->QPattern->Items()[0];
    EXPECT_NEAR(item->fontMetrics().fontDpi(), form_->screen()->logicalDotsPerInch(), 1.0);
    EXPECT_EQ(form_->QPattern->ItemStyleOption(0).fontMetrics.fontDpi(), 96.0);
    EXPECT_EQ(form_->sbLeftMargin->StyleOption().fontMetrics.fontDpi(), 96.0);
    EXPECT_EQ(form_->PreViewBtn->StyleOption().fontMetrics.fontDpi(), 96.0);

    const QString output = Setting("SUMIVEX_SCREENSHOT");
    ASSERT_FALSE(output.isEmpty());
    // Written whole or not at all, as the runs at other resolutions read it.
    QSaveFile file(output);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(shot_.save(&file, "PNG"));
    ASSERT_TRUE(file.commit());
    std::printf("screenshot saved to %s\n", qPrintable(output));
}

// Indicator, spacing and text of every item fit the item's fixed place, the item its group.
TEST_F(ScreenResolutionTest, EveryItemTextFitsItsPlace) {
    const auto groups = form_->findChildren<RadioGroup*>();
    ASSERT_EQ(groups.size(), 9);
    for (const RadioGroup* group : groups) {
        SCOPED_TRACE(qPrintable(group->objectName()));
        for (size_t i = 0; i < group->Items().size(); ++i) {
            const QRadioButton* item = group->Items()[i];
            SCOPED_TRACE(qPrintable(item->text()));
            const QStyleOptionButton option = group->ItemStyleOption(static_cast<int>(i));
            const QStyle* style = item->style();
            const int indicator =
                style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, item);
            const int spacing =
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, item);
            const int text = option.fontMetrics.horizontalAdvance(item->text());
            EXPECT_EQ(text, item->fontMetrics().horizontalAdvance(item->text()));
            EXPECT_LE(indicator + spacing + text, item->width());
            const QRect mark =
                style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
            EXPECT_TRUE(item->rect().contains(mark));
            EXPECT_LE(mark.height(), item->height());
            EXPECT_TRUE(group->rect().contains(item->geometry()));
        }
    }
}

// On the picture: the last character of every item is drawn, not cut off by its place.
TEST_F(ScreenResolutionTest, TheLastCharacterOfEveryItemShows) {
    for (const RadioGroup* group : form_->findChildren<RadioGroup*>()) {
        SCOPED_TRACE(qPrintable(group->objectName()));
        for (size_t i = 0; i < group->Items().size(); ++i) {
            const QRadioButton* item = group->Items()[i];
            const QString text = item->text();
            SCOPED_TRACE(qPrintable(text));
            const QStyleOptionButton option = group->ItemStyleOption(static_cast<int>(i));
            const QRect contents =
                item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            const int start =
                contents.left() + option.fontMetrics.horizontalAdvance(text.chopped(1));
            const int end = contents.left() + option.fontMetrics.horizontalAdvance(text);
            const QRect last(start, 0, end - start, item->height());
            EXPECT_GE(Ink(InShot(item, last)), 3 * scale_ * scale_);
        }
    }
}

// The caption, and the picture of a bitmap button, fit inside the button's margins.
TEST_F(ScreenResolutionTest, EveryButtonCaptionFitsItsButton) {
    const auto buttons = form_->findChildren<PushButton*>();
    ASSERT_EQ(buttons.size(), 5);
    for (const PushButton* button : buttons) {
        SCOPED_TRACE(qPrintable(button->objectName()));
        const QStyleOptionButton option = button->StyleOption();
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        int needed = option.fontMetrics.horizontalAdvance(caption) + 2 * margin;
        if (qobject_cast<const BitmapButton*>(button) != nullptr)
            needed += option.iconSize.width() + 4;
        EXPECT_LE(needed, button->width());
        EXPECT_LE(option.fontMetrics.height(), button->height());
    }
}

TEST_F(ScreenResolutionTest, ScrollBarThumbsStandOutAndArrowsFitTheBar) {
    for (const ScrollBar* bar : {form_->sbLeftMargin, form_->sbLineWidth}) {
        SCOPED_TRACE(qPrintable(bar->objectName()));
        const QStyleOptionSlider option = bar->StyleOption();
        const auto part = [&](QStyle::SubControl control) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
        };
        for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine})
            EXPECT_LE(part(arrow).width(), bar->height());
        const QRect thumb = part(QStyle::SC_ScrollBarSlider);
        const QRect track = part(QStyle::SC_ScrollBarAddPage);
        ASSERT_GT(track.width(), 4);
        const QColor face = shot_.pixelColor(InShot(bar, thumb).center());
        const QColor ground = shot_.pixelColor(InShot(bar, track).center());
        EXPECT_GE(Contrast(face, ground), 3.0)
            << qPrintable(face.name()) << " on " << qPrintable(ground.name());
    }
}

// The window, its frame included, lies on the part of the screen that windows may take.
TEST_F(ScreenResolutionTest, TheWholeWindowIsOnTheScreen) {
    const QScreen* screen = form_->screen();
    const QRect available = screen->availableGeometry();
    const QRect frame = form_->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on "
        << available.width() << "x" << available.height();
    // In device pixels too, where a factor rounds the places.
    EXPECT_LE(shot_.width(), std::lround(available.width() * scale_));
    EXPECT_LE(shot_.height(), std::lround(available.height() * scale_));
}

// The lines of the controls fall on whole device pixels, at a fractional factor too: a bevel's
// outline and the black line under the digit grid hold only the colours they are drawn in and
// the window's background, no blend of the two.
TEST_F(ScreenResolutionTest, ControlLinesAreCrisp) {
    const QColor background = form_->palette().color(QPalette::Window);
    const auto offColours = [&](const QRect& area, std::initializer_list<QColor> colours) {
        int off = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = shot_.pixel(x, y);
                bool known = pixel == background.rgb();
                for (const QColor& colour : colours) known = known || pixel == colour.rgb();
                if (!known) ++off;
            }
        return off;
    };
    // One pixel around the black line, so that a blurred edge shows.
    const QRect line = InShot(form_.get(), form_->Shape1->geometry().adjusted(0, -1, 0, 1));
    EXPECT_EQ(offColours(line, {Qt::black}), 0);
    const QRect black = InShot(form_.get(), form_->Shape1->geometry().adjusted(0, 0, 0, -1));
    EXPECT_EQ(offColours(black, {}), black.width() * black.height()) << "the line is black";
    const QPalette& colours = form_->Bevel13->palette();
    const QColor dark = colours.color(QPalette::Dark);
    const QColor light = colours.color(QPalette::Light);
    // The top and left bands of the title's frame, where its outline runs.
    const QRect frame = form_->Bevel13->geometry();
    for (const QRect& band : {QRect(frame.left(), frame.top(), frame.width(), 3),
                              QRect(frame.left(), frame.top(), 3, frame.height())}) {
        const QRect area = InShot(form_.get(), band);
        EXPECT_EQ(offColours(area, {dark, light}), 0);
        EXPECT_GT(area.width() * area.height() - offColours(area, {}), 0) << "the outline shows";
    }
}

// A previewed sheet shows on the screen exactly as the pane's picture holds it, one device pixel
// for one, the picture of the pane's size in device pixels; the one-pixel dotted grid shows as
// such, black and white dots with nothing between.
TEST_F(ScreenResolutionTest, ThePaneIsDrawnAtDevicePixels) {
    RecordingMessageBoxes boxes;
    for (EditField* field : {form_->PreI2, form_->BackI2}) field->SetText(QStringLiteral("9"));
    QTest::mouseClick(form_->PreViewBtn, Qt::LeftButton);
    ASSERT_TRUE(boxes.boxes.empty());
    ASSERT_TRUE(form_->PrintOutBtn->isEnabled());
    const PaintBox& pane = *form_->PaintBox1;
    EXPECT_DOUBLE_EQ(pane.DeviceScale(), scale_);
    const QSize device(static_cast<int>(std::ceil(pane.width() * scale_)),
                       static_cast<int>(std::ceil(pane.height() * scale_)));
    const QImage picture = pane.Picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), device);
    const QImage window = form_->screen()->grabWindow(form_->winId()).toImage();
    const QPoint at = (QPointF(pane.mapTo(form_.get(), QPoint(0, 0))) * scale_).toPoint();
    // Qt may leave the last device row or column of a fractional place to the window.
    const QSize inside(static_cast<int>(pane.width() * scale_),
                       static_cast<int>(pane.height() * scale_));
    QImage shown = window.copy(QRect(at, inside)).convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    EXPECT_EQ(shown, picture.copy(QRect(QPoint(0, 0), inside)));
    // A run of 16 dots, alternately black and white, on one row of the picture.
    bool dotted = false;
    for (int y = 0; y < picture.height() && !dotted; ++y) {
        int run = 0;
        for (int x = 0; x < picture.width() && !dotted; ++x) {
            const QRgb expected = run % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (picture.pixel(x, y) == expected)
                ++run;
            else
                run = picture.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            dotted = run >= 16;
        }
    }
    EXPECT_TRUE(dotted) << "no one-pixel dotted line on the pane";
}

// Unscaled, the window is pixel for pixel the one at 96 dpi; scaled, it is a whole multiple.
TEST_F(ScreenResolutionTest, TheWindowIsAsAt96DpiOrAWholeMultipleOfIt) {
    ASSERT_EQ(shot_.size(), QSize(779, 484) * scale_);
    const QString reference = Setting("SUMIVEX_REFERENCE");
    if (reference.isEmpty() || scale_ != 1) return;
    const QImage at96(reference);
    ASSERT_FALSE(at96.isNull()) << qPrintable(reference);
    ASSERT_EQ(at96.size(), shot_.size());
    QRect differs;
    for (int y = 0; y < shot_.height(); ++y)
        for (int x = 0; x < shot_.width(); ++x)
            if (shot_.pixel(x, y) != at96.pixel(x, y)) differs |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differs.isNull()) << "pixels differ within " << differs.x() << "," << differs.y()
                                  << " " << differs.width() << "x" << differs.height();
}

}  // namespace
}  // namespace sumivex
