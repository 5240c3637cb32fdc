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

// The characters of the sheet that cannot be drawn in its faces: those of its title in
// "ＭＳ ゴシック", and of the rest of its heading, its digits and signs in "ＭＳ 明朝", each
// listed once in that order; empty when every one can be drawn (by the face or a stand-in Qt
// falls back to). Without any font that has them, a printed sheet shows boxes for them.
// Needs a QGuiApplication.
QString MissingSheetCharacters();

// What to say when a sheet's characters cannot be drawn: which fonts to install.
inline constexpr const char* kInstallFontsMessage =
    "プリントの文字を表示できるフォントがありません (表示できない文字: %1)。"
    "fonts-ipafont-mincho と fonts-ipafont-gothic をインストールしてください "
    "(sudo apt install fonts-ipafont-mincho fonts-ipafont-gothic)";

// The family that Qt really uses for `name`: `name` itself when the system has it, otherwise
// its stand-in (or `name` unchanged when there is none).
QString ResolvedFamily(const QString& name);

}  // namespace sumivex
