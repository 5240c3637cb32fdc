// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/display_setup.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <vector>

namespace sumivex {

namespace {

// The window's outer size at a factor of 1, frame included (the size its creation sets).
constexpr double kOuterWidth = 788;
constexpr double kOuterHeight = 511;
// A whole factor below this share of the screen's leaves the window too small.
constexpr double kFairShare = 0.8;
// A factor computed from a resolution may miss a whole or a quarter by a rounding error.
constexpr double kSlack = 1e-6;

bool Fits(double factor, const QSize& available) {
    return std::ceil(kOuterWidth * factor - kSlack) <= available.width() &&
           std::ceil(kOuterHeight * factor - kSlack) <= available.height();
}

// The factor set in QT_SCALE_FACTOR, 1 when none is or it is not a factor.
double UserFactor() {
    bool ok = false;
    const double factor = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && std::isfinite(factor) && factor > 0 ? factor : 1;
}

// Makes Qt show the windows at `chosen` on a screen whose own factor is `own`, from the next
// application object on.
void UseScaleFactor(double own, double chosen) {
    const bool userFactors = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ||
                             qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    if (!userFactors && chosen == std::floor(own + kSlack)) {
        // The desktop's factor rounded down: Qt then raises the font resolution by what was
        // rounded away, so that text in points keeps the desktop's size.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Floor);
        return;
    }
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(UserFactor() * chosen / own, 'g', 12));
}

}  // namespace

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

double FittingScaleFactor(double screenFactor, const QSize& available) {
    if (!std::isfinite(screenFactor) || screenFactor <= 1) return 1;
    double whole = std::floor(screenFactor + kSlack);
    while (whole > 1 && !Fits(whole, available)) whole -= 1;
    if (whole >= kFairShare * screenFactor - kSlack) return whole;
    for (double quarter = std::floor(screenFactor * 4 + kSlack) / 4; quarter > whole;
         quarter -= 0.25)
        if (Fits(quarter, available)) return quarter;
    return whole;
}

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    // Qt takes its own arguments out of argv; a second object is given them again.
    const int givenCount = argc;
    const std::vector<char*> given(argv, argv + argc);
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    // The first object rounds the desktop's factor down, the factor most often chosen, and
    // raises the font resolution by the fraction rounded away, which tells the factor unrounded.
    // Factors the user sets for single screens are not rounded and do not show in the font
    // resolution: with those, the first object takes the factor as it is.
    const bool screenFactors = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        screenFactors ? Qt::HighDpiScaleFactorRoundingPolicy::PassThrough
                      : Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    auto app = std::make_unique<QApplication>(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return app;
    const double shown = screen->devicePixelRatio();
    bool ok = false;
    const bool platformFactors =
        qEnvironmentVariableIntValue("QT_ENABLE_HIGHDPI_SCALING", &ok) != 0 || !ok;
    const double own =
        screenFactors || !platformFactors ? shown : shown * screen->logicalDotsPerInch() / 96;
    const QSize available = screen->availableGeometry().size() * shown;
    const double chosen = FittingScaleFactor(own, available);
    if (std::abs(chosen - shown) < kSlack) return app;
    app.reset();
    std::copy(given.begin(), given.end(), argv);
    argc = givenCount;
    UseScaleFactor(own, chosen);
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace sumivex
