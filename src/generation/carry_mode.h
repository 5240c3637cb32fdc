// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// What one digit place must do; the value is the item index of the place's carry choice.
// Required: the place carries (Add) or borrows (Subtract); None: it must not; Mixed: either.
enum class CarryMode { Required = 0, None = 1, Mixed = 2 };

}  // namespace sumivex
