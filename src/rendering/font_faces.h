// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace sumivex {

// The two faces the sheet and the window ask for by name.
inline constexpr const char* kMinchoFace = "ＭＳ 明朝";
inline constexpr const char* kGothicFace = "ＭＳ ゴシック";

// Makes Qt take IPA Mincho for "ＭＳ 明朝" and IPA Gothic for "ＭＳ ゴシック" wherever the system
// has no face of that name. Safe to call more than once; needs a QGuiApplication.
void InstallFaceSubstitutions();

// The family that Qt really uses for `name`: `name` itself when the system has it, otherwise
// its stand-in (or `name` unchanged when there is none).
QString ResolvedFamily(const QString& name);

}  // namespace sumivex
