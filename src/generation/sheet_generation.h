// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "src/generation/generation_host.h"
#include "src/generation/problem_draw.h"
#include "src/generation/sheet_state.h"

namespace sumivex {

// The shortfall warning and its title.
inline constexpr const char* kShortfallText = "今の条件では、指定された問題数が確保できません。";
inline constexpr const char* kShortfallTitle = "警告";

// Makes a new sheet from the settings of `host` into `state`: reads the sheet number and the
// count, draws distinct problems place by place (no negative differences in subtraction, no
// failed place), gives up with the beep and the warning box when a problem cannot be found,
// then writes the texts and, when there are any, the operation they were made with. Returns
// the FailMark of the last problem it worked on. A text that is not an integer throws
// ConvertError, leaving the state as far as it was written.
int32_t GenerateSheet(GenerationHost& host, SheetState& state);

}  // namespace sumivex
