// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/decoration.h"

#include "src/ui/accessibility.h"

namespace sumivex {

// Sets all three decorative traits at construction, so a derived widget has them before its own
// constructor runs.
Decoration::Decoration(QWidget* parent) : QWidget(parent) {
    MarkDecorative(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace sumivex
