// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that every kind of decoration leaves the window's use alone: a click on it reaches the
// control below, Tab passes it by, and assistive technology does not list it.
#include "src/ui/decoration.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "src/ui/accessibility.h"
#include "src/ui/bevel.h"
#include "src/ui/image.h"
#include "src/ui/shape.h"

namespace sumivex {
namespace {

struct DecorationCase {
    const char* kind;
    std::function<Decoration*(QWidget*)> make;
};

TEST(Decoration, EveryKindLetsClicksAndFocusThroughAndIsNotListed) {
    const DecorationCase cases[] = {
        {"Bevel", [](QWidget* w) { return new Bevel(w, BevelShape::Box, BevelStyle::Raised); }},
        {"Shape", [](QWidget* w) { return new Shape(w, Qt::black, Qt::white); }},
        {"Image", [](QWidget* w) { return new Image(w, QStringLiteral(":/sumivex/close.png")); }},
    };
    for (const DecorationCase& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget window;
        window.resize(200, 100);
        auto* below = new QPushButton(QStringLiteral("below"), &window);
        below->setGeometry(10, 10, 100, 40);
        Decoration* decoration = c.make(&window);
        decoration->setGeometry(0, 0, 200, 100);
        decoration->raise();
        int clicks = 0;
        QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        // Through the window system, which finds the widget under the point.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 30));
        EXPECT_EQ(clicks, 1) << "the click on the decoration reached the button below";
        EXPECT_EQ(decoration->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(IsDecorative(decoration));
    }
}

}  // namespace
}  // namespace sumivex
