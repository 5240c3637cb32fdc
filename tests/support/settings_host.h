// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "src/settings/window_settings.h"
#include "tests/support/fake_host.h"

namespace sumivex::testing {

// A generation host whose fields hold the choices of `settings` as the window shows them.
inline FakeHost HostFor(const WindowSettings& settings) {
    FakeHost host;
    for (DigitPlace place : kDrawOrder) {
        const PlaceSettings& p = settings.Place(place);
        host.SetBounds(place, std::to_string(p.upper.min), std::to_string(p.upper.max),
                       std::to_string(p.lower.min), std::to_string(p.lower.max));
        host.SetMode(place, p.carry);
    }
    host.operation = settings.operation;
    host.count = settings.count;
    host.sheetNumber = std::to_string(settings.sheetNumber);
    return host;
}

}  // namespace sumivex::testing
