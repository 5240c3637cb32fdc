// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real window on an X server and saves what the server shows of it as a PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <cstdio>
#include <memory>

#include "src/generation/random.h"
#include "src/ui/bitmap_button.h"
#include "src/ui/display_setup.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/image.h"
#include "src/ui/label.h"
#include "src/ui/paint_box.h"
#include "src/ui/push_button.h"
#include "src/ui/radio_group.h"
#include "src/ui/shape.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/screen_grab.h"
#include "tests/support/shown_window.h"

namespace sumivex {
namespace {

using testing::GrabWhenShown;
using testing::RecordingMessageBoxes;
using testing::ShowActive;

QString g_output;

// How many pixels of `area` in `image` have exactly `colour`.
int CountColour(const QImage& image, const QRect& area, QColor colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

// How many pixels of `area` pass `test`.
template <typename Test>
int CountWhere(const QImage& image, const QRect& area, Test test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y))) ++count;
    return count;
}

TEST(WindowScreenshot, ShowsTheWindowAsBuilt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_NE(form.screen(), nullptr);
    QImage shot;
    ASSERT_TRUE(GrabWhenShown(form, shot)) << "the screen shows the window as it paints itself";
    ASSERT_FALSE(g_output.isEmpty());
    ASSERT_TRUE(shot.save(g_output, "PNG"));
    std::printf("screenshot saved to %s\n", qPrintable(g_output));

    ASSERT_EQ(shot.size(), QSize(779, 484));
    // The preview pane paints nothing yet: the window's background shows through it.
    const QColor background = form.palette().color(QPalette::Window);
    const QRect pane = form.PaintBox1->geometry().adjusted(4, 4, -4, -4);
    EXPECT_EQ(CountColour(shot, pane, background), pane.width() * pane.height());
    // The black line under the digit grid.
    const QRect line = form.Shape1->geometry();
    EXPECT_EQ(CountColour(shot, line, Qt::black), line.width() * line.height());
    // The purple title and the blue carry caption are drawn.
    // Anti-aliased text is rarely of the exact colour, so its hue is what is counted.
    const auto purplish = [](QColor c) {
        return c.red() > c.green() + 30 && c.blue() > c.green() + 30;
    };
    const auto bluish = [](QColor c) {
        return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
    };
    EXPECT_GT(CountWhere(shot, form.Label14->geometry(), purplish), 200);
    EXPECT_GT(CountWhere(shot, form.Label11->geometry(), bluish), 100);
    // The decorative picture: its chalkboard green fills much of the image.
    const auto chalkboard = [](QColor c) {
        return c.green() > 90 && c.red() < 40 && c.blue() < 40;
    };
    EXPECT_GT(CountWhere(shot, form.Image1->geometry(), chalkboard), 3000);
}

// The window with a previewed sheet, as the README shows it; saved beside the first
// screenshot with "-preview" added to its name.
TEST(WindowScreenshot, ShowsAPreviewedSheet) {
    RecordingMessageBoxes boxes;
    RandSeed(7);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (EditField* field : {form.PreH1, form.BackH1}) field->SetText(QStringLiteral("1"));
    for (EditField* field :
         {form.PreH2, form.PreJ2, form.PreI2, form.BackH2, form.BackJ2, form.BackI2})
        field->SetText(QStringLiteral("4"));
    QTest::mouseClick(form.QPattern->Items()[1], Qt::LeftButton);
    QTest::mouseClick(form.PreViewBtn, Qt::LeftButton);
    ASSERT_TRUE(boxes.boxes.empty());
    ASSERT_TRUE(form.PrintOutBtn->isEnabled());
    QImage shot;
    ASSERT_TRUE(GrabWhenShown(form, shot)) << "the screen shows the window as it paints itself";
    ASSERT_EQ(shot.size(), QSize(779, 484));
    // The pane shows the white page of the sheet.
    const QRect page = form.PaintBox1->geometry().adjusted(8, 8, -8, -8);
    EXPECT_GT(CountColour(shot, page, Qt::white), page.width() * page.height() / 2);
    ASSERT_FALSE(g_output.isEmpty());
    QString name = g_output;
    name.replace(QStringLiteral(".png"), QStringLiteral("-preview.png"));
    ASSERT_TRUE(shot.save(name, "PNG"));
}

// The focus events of a real window system differ from the offscreen ones in their reasons;
// the blank-field check and the close accelerator must work on it too.
TEST(WindowOnX, BlankFieldCheckAndAltCWork) {
    TForm1 form;
    ASSERT_TRUE(ShowActive(form));
    form.PreJ2->setFocus();
    form.PreJ2->selectAll();
    QTest::keyClick(form.PreJ2, Qt::Key_Delete);
    ASSERT_TRUE(form.PreJ2->Text().isEmpty());
    QTest::keyClick(form.PreJ2, Qt::Key_Tab);
    EXPECT_TRUE(form.PreI1->hasFocus());
    EXPECT_EQ(form.PreJ2->Text(), QStringLiteral("0"));

    QTest::keyClick(form.PreI1, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
}

}  // namespace
}  // namespace sumivex

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) sumivex::g_output = QString::fromLocal8Bit(argv[1]);
    const std::unique_ptr<QApplication> app = sumivex::MakeApplication(argc, argv);
    return RUN_ALL_TESTS();
}
