// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <vector>

#include "src/generation/carry_mode.h"
#include "src/generation/digit_place.h"
#include "src/settings/window_settings.h"

// What the class-set benchmarks share: the sheets they print, the median of their runs, and a
// file read whole to compare its pages.
namespace sumivex::bench {

// Eighteen three-digit additions a sheet, carries as they fall.
inline WindowSettings EighteenAdditions() {
    WindowSettings settings;
    for (DigitPlace place : {DigitPlace::H, DigitPlace::J, DigitPlace::I})
        settings.Place(place) = {{0, 9}, {0, 9}, CarryMode::Mixed};
    settings.Place(DigitPlace::H).upper.min = 1;
    settings.count = 18;
    return settings;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The bytes of the file at `path`; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace sumivex::bench
