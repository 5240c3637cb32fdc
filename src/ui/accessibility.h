// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace sumivex {

// Installs, once, how assistive technology sees the program's widgets: a top-level window
// built on a plain widget reads as a window (Qt would call it a client area), and leaves its
// decorative children out; a decorative widget reads as nothing. Call it before the first
// window is built, as Qt keeps the reading it first makes of a window.
void InstallAccessibility();

// Marks `widget` as decoration: a frame, a line or a picture that says nothing to a user of
// assistive technology, who would otherwise hear it read out among the controls. It may be
// called at any time after the widget is built.
void MarkDecorative(QWidget* widget);

// Whether `widget` was marked as decoration.
bool IsDecorative(const QWidget* widget);

}  // namespace sumivex
