// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// Whether the environment names a window system to show the window on: DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM set and not empty. Qt aborts when it finds none, so the
// program asks before it creates its application object.
bool HasDisplay();

// Lets Qt scale the window for the screen by whole factors only: the factor Qt finds for a
// screen is rounded to the nearest whole number, and so are the factors the user sets in
// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS (at least 1), so that every fixed pixel place of
// the window lands on whole device pixels. Takes effect only when called before the
// application object is created.
void UseWholeScaleFactors();

}  // namespace sumivex
