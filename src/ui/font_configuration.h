// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace sumivex {

// Reads the system's font configuration and font caches (fontconfig's) on a thread of its own,
// from its making until Wait() or its end. The window cannot be laid out before they are read,
// and reading them takes about as long as Qt's connecting to the display, so the two are done
// side by side at start-up.
class FontConfigurationReader {
  public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Returns once the configuration is read; at once after the first call.
    void Wait();

  private:
    std::thread reader_;
};

}  // namespace sumivex
