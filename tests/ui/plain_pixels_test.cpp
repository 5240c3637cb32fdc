// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/plain_pixels.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "src/ui/control_fonts.h"

namespace sumivex {
namespace {

TEST(PlainPixelMetrics, AreTakenAt96Dpi) {
    QFont pointSized = MinchoFont(13);
    pointSized.setPointSize(12);
    for (const QFont& font : {MinchoFont(13), MinchoFont(16), pointSized}) {
        SCOPED_TRACE(qPrintable(font.toString()));
        EXPECT_DOUBLE_EQ(PlainPixelMetrics(font).fontDpi(), 96.0);
    }
    // 12 points at 96 dpi are 16 pixels.
    EXPECT_NEAR(PlainPixelMetrics(pointSized).height(), PlainPixelMetrics(MinchoFont(16)).height(),
                1);
}

// A font set in pixels measures the same at any resolution: only the style's own sizes change.
TEST(PlainPixelMetrics, KeepTheWidthsOfTextsInPixelSizedFonts) {
    const QString text = QString::fromUtf8("３段３列");
    for (int pixels : {12, 13, 15, 16}) {
        SCOPED_TRACE(pixels);
        const QFont font = MinchoFont(pixels);
        EXPECT_EQ(PlainPixelMetrics(font).horizontalAdvance(text),
                  QFontMetrics(font).horizontalAdvance(text));
        EXPECT_EQ(PlainPixelMetrics(font).height(), QFontMetrics(font).height());
    }
}

}  // namespace
}  // namespace sumivex
