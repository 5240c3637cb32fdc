// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sumivex {

// Rounds `x` to the nearest integer, a value exactly halfway between two integers going to
// the even one. Values beyond the 64-bit range saturate; NaN gives 0.
int64_t Round(double x);

}  // namespace sumivex
