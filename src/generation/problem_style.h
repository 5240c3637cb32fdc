// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// How a problem is drawn; the value is the item index of the window's "問題形式" choice.
enum class ProblemStyle { Column = 0, Expression = 1 };

}  // namespace sumivex
