// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace sumivex::fuzz {

// Checks one input of the fuzz target, `bytes` as libFuzzer made them. Each target defines it;
// fuzz_target.cpp, linked into every target, hands it libFuzzer's inputs. Returns 0, or -1 for
// an input that is not to join the corpus.
int FuzzOne(std::span<const uint8_t> bytes);

}  // namespace sumivex::fuzz
