// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace sumivex {

// One unit of practice that comes with the program as a settings file.
struct ExampleUnit {
    // The school year the unit is taught in, 1 to 6.
    int year = 0;
    // Its Japanese title, such as "たし算 2けた＋2けた くり上がりなし".
    QString title;
    // The settings file that holds its choices.
    QString path;

    friend bool operator==(const ExampleUnit&, const ExampleUnit&) = default;
};

// The name of the list of units in an examples folder.
inline constexpr const char* kExampleListName = "examples.ini";

// The units that `folder`'s list (kExampleListName: an INI file whose array "units" gives each
// unit's year, file and title) names, in its order. An entry whose file is missing, whose year
// is not 1 to 6 or whose title is empty is left out; no list gives no units.
std::vector<ExampleUnit> ReadExampleUnits(const QString& folder);

// The folder of the example units installed with the program: sumivex/examples in the data
// folders of the system (XDG_DATA_DIRS, /usr/share) or the user, else share/sumivex/examples
// beside the program's own folder, as an install elsewhere than /usr lays it out; empty when
// none exists.
QString ExamplesFolder();

}  // namespace sumivex
