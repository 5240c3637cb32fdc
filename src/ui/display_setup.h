// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QApplication;
class QSize;

namespace sumivex {

// Whether the environment names a window system to show the window on: DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM set and not empty. Qt aborts when it finds none, so the
// program asks before it creates its application object.
bool HasDisplay();

// The scale factor to show the window at on a screen whose own factor (the desktop's and the
// user's together) is `screenFactor` and whose available area is `available` device pixels.
// The window with its frame must fit that area: the largest whole factor not above the screen's
// that fits is taken, unless it falls below four fifths of the screen's, a poor fit; then the
// largest quarter between the two that fits is (multiples of 4 of the window's places stay on
// whole device pixels). Never below 1, as the window is not drawn smaller than it was built.
double FittingScaleFactor(double screenFactor, const QSize& available);

// Creates the application object with the window's scale factor for the primary screen chosen
// by FittingScaleFactor. Qt fixes the factors while it creates the object, before anything can
// look at the screen, so the object is made once with the screen's factor rounded down (what
// the window most often takes); only when the window needs another factor is it made again
// with that one. `argc` and `argv` are main's, which must outlive the object.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

}  // namespace sumivex
