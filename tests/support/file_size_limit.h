// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace sumivex::testing {

// Makes every write of this process past `bytes` of a file fail with EFBIG, as on a full disk,
// without root: for a child (RunProgram's `inChild`, or after fork), never the test itself.
inline void LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit { bytes, bytes };
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace sumivex::testing
