// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer's entry point, one for every target: each input goes to the target's FuzzOne.
#include "fuzz/fuzz_target.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return sumivex::fuzz::FuzzOne(std::span<const uint8_t>(data, size));
}
