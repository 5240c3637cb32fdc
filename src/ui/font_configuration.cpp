// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace sumivex {

// Qt's font database starts from fontconfig's current configuration, which FcInit makes; made
// here first, it is the one Qt then finds.
FontConfigurationReader::FontConfigurationReader() : reader_([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() { Wait(); }

void FontConfigurationReader::Wait() {
    if (reader_.joinable()) reader_.join();
}

}  // namespace sumivex
