#pragma once

namespace sumivex {

// Whether the environment names a window system to show the window on: DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM set and not empty. Qt aborts when it finds none, so the
// program asks before it creates its application object.
bool HasDisplay();

// Keeps Qt from scaling the window for the screen's resolution: its places are plain pixels.
// Takes effect only when called before the application object is created.
void DisableDisplayScaling();

}  // namespace sumivex
