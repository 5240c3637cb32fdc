// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// The sheet's operation; the value is the item index of the window's "記号" choice.
enum class Operation { Add = 0, Subtract = 1 };

// What one digit place must do; the value is the item index of the place's carry choice.
// Required: the place carries (Add) or borrows (Subtract); None: it must not; Mixed: either.
enum class CarryMode { Required = 0, None = 1, Mixed = 2 };

// How a problem is drawn; the value is the item index of the window's "問題形式" choice.
enum class ProblemStyle { Column = 0, Expression = 1 };

}  // namespace sumivex
