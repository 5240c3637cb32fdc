// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// How a problem is drawn; the window's "問題形式" group maps its items to it.
enum class ProblemStyle { Column, Expression };

}  // namespace sumivex
