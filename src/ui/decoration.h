// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace sumivex {

// A widget that only decorates the window: a frame, a line or a picture. It takes no focus, lets
// the mouse through to what lies below it and is hidden from assistive technology.
class Decoration : public QWidget {
    Q_OBJECT

  public:
    explicit Decoration(QWidget* parent);
};

}  // namespace sumivex
