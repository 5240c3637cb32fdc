// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the settings reader: any bytes either give a complete set of choices, each within what
// the window can hold, or a SettingsError naming the file; never anything else. What is read is
// written again, and that text reads back to the same choices and writes to the same text.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>
#include <string>

#include "fuzz/check.h"
#include "fuzz/fuzz_target.h"
#include "src/settings/settings_file.h"
#include "src/text/utf8.h"

namespace sumivex::fuzz {
namespace {

// Both the reader's error and the expected messages below depend on this name. The literals in
// FuzzOne spell it out again, so a change here has to be made there too.
const QString kFile = QStringLiteral("fuzz.sumivex");

bool IsDigit(int d) { return d >= 0 && d <= 9; }

// Bounds are tested one by one and never against each other, so a place whose min exceeds its max
// still counts as valid.
bool IsValid(const WindowSettings& s) {
    for (const PlaceSettings& p : s.places) {
        if (!IsDigit(p.upper.min) || !IsDigit(p.upper.max) || !IsDigit(p.lower.min) ||
            !IsDigit(p.lower.max))
            return false;
        if (p.carry != CarryMode::Required && p.carry != CarryMode::None &&
            p.carry != CarryMode::Mixed)
            return false;
    }
    return (s.operation == Operation::Add || s.operation == Operation::Subtract) &&
           (s.count == 9 || s.count == 12 || s.count == 15 || s.count == 18) &&
           (s.style == ProblemStyle::Column || s.style == ProblemStyle::Expression) &&
           s.leftMargin >= 1 && s.leftMargin <= 70 && s.lineWidth >= 1 && s.lineWidth <= 4;
}

void CheckRoundTrip(const WindowSettings& settings) {
    const QByteArray text = SettingsText(settings);
    const WindowSettings again = ParseSettings(text, kFile);
    Require(again == settings, "a written text reads back to the same choices");
    // Comparing the bytes as well catches a writer whose output varies between equal choices,
    // which the comparison above cannot see.
    Require(SettingsText(again) == text, "the same choices write the same text");
}

// Choices built from the bytes themselves, so that the writer is fuzzed over every value.
WindowSettings ChoicesFrom(std::span<const uint8_t> bytes) {
    // Zero-filled so that short inputs still give defined choices. The layout fits five places:
    // digits take bytes 0 to 19, carry modes 20 to 24, and the single choices start at 25.
    uint8_t b[32] = {};
    std::memcpy(b, bytes.data(), std::min(bytes.size(), sizeof b));
    WindowSettings s;
    for (size_t i = 0; i < s.places.size(); ++i) {
        PlaceSettings& p = s.places[i];
        p.upper = {b[4 * i] % 10, b[4 * i + 1] % 10};
        p.lower = {b[4 * i + 2] % 10, b[4 * i + 3] % 10};
        p.carry = static_cast<CarryMode>(b[20 + i] % 3);
    }
    s.operation = static_cast<Operation>(b[25] % 2);
    // The remainder picks 9, 12, 15 or 18: a byte of 6 leaves 2 and gives 15.
    s.count = 9 + 3 * (b[26] % 4);
    s.style = static_cast<ProblemStyle>(b[27] % 2);
    s.grid = (b[28] & 1) != 0;
    s.leftMargin = 1 + b[29] % 70;
    s.lineWidth = 1 + b[30] % 4;
    // Built from the end of the input, the last byte becoming the highest: 01 00 00 80 gives
    // 0x80000001, a negative number. From 35 bytes on, it shares no byte with the fields above.
    // Empty input gives 0.
    uint32_t number = 0;
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        number = number << 8 | bytes[bytes.size() - 1 - i];
    s.sheetNumber = static_cast<int32_t>(number);
    return s;
}

}  // namespace

int FuzzOne(std::span<const uint8_t> bytes) {
    const QByteArray file(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    try {
        const WindowSettings settings = ParseSettings(file, kFile);
        Require(IsValid(settings), "what is read lies within what the window holds");
        CheckRoundTrip(settings);
    } catch (const SettingsError& e) {
        Require(e.file() == kFile, "the error names the file");
        const std::string message = e.what();
        Require(message.rfind("設定ファイル「fuzz.sumivex」を読み込めません\n", 0) == 0,
                "the message begins with the file");
        Require(message.size() > std::strlen("設定ファイル「fuzz.sumivex」を読み込めません\n"),
                "the message says what is wrong");
        Require(message.find('\n') == message.rfind('\n'),
                "two lines, whatever the file's keys and values hold");
        // A key is shown as every message shows one (ShownText); a long one is shortened.
        const QString shownKey = ShownText(e.key());
        Require(e.key().isEmpty() || shownKey.size() > 60 ||
                    message.find(("キー「" + shownKey + "」").toStdString()) != std::string::npos,
                "the message names the key at fault");
        for (const char* hidden : {"\x1b", "\xe2\x80\xae", "\xe2\x81\xa6", "\xc2\x9b"})
            Require(message.find(hidden) == std::string::npos,
                    "no control or direction character reaches the message");
    }
    CheckRoundTrip(ChoicesFrom(bytes));
    return 0;
}

}  // namespace sumivex::fuzz
