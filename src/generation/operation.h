// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// The sheet's operation; the value is the item index of the window's "記号" choice.
enum class Operation { Add = 0, Subtract = 1 };

}  // namespace sumivex
