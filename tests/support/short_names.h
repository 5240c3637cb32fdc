// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "src/generation/carry_mode.h"
#include "src/generation/digit_place.h"

// Short names of the digit places and the carry modes, for the tables of the generation tests
// (`using namespace sumivex::testing::short_names;`).
namespace sumivex::testing::short_names {

inline constexpr DigitPlace M = DigitPlace::M;
inline constexpr DigitPlace S = DigitPlace::S;
inline constexpr DigitPlace H = DigitPlace::H;
inline constexpr DigitPlace J = DigitPlace::J;
inline constexpr DigitPlace I = DigitPlace::I;
inline constexpr CarryMode Required = CarryMode::Required;
inline constexpr CarryMode None = CarryMode::None;
inline constexpr CarryMode Mixed = CarryMode::Mixed;

}  // namespace sumivex::testing::short_names
