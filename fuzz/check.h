// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>

namespace sumivex::fuzz {

// Ends the run as a crash, naming the broken invariant `what`, when `ok` is false: libFuzzer
// then keeps the input that broke it.
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}

}  // namespace sumivex::fuzz
