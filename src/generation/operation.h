// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// The sheet's operation. The window's "記号" group maps its items to it (window_choices.h).
enum class Operation { Add, Subtract };

}  // namespace sumivex
