// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// What one digit place must do; the window's carry groups map their items to it.
// Required: the place carries (Add) or borrows (Subtract); None: it must not; Mixed: either.
enum class CarryMode { Required, None, Mixed };

}  // namespace sumivex
