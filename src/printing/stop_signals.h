// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

// What a run stopped by SIGINT, SIGTERM or SIGHUP says (UTF-8).
inline constexpr const char* kStoppedBySignalMessage =
    "中断されました。プリントは印刷も書き込みもされていません";

// Makes SIGINT, SIGTERM and SIGHUP ask the run to stop instead of ending the process at once,
// so that a print can take back what it holds in the queue and remove its temporary files:
// from the first of them StopRequested() is true, and a byte is written to the pipe whose
// reading end is returned, for a window's event loop to watch. Once per process; later calls
// return the same descriptor.
int InstallStopSignals();

// Whether one of the signals of InstallStopSignals has come. Safe to ask from any thread.
bool StopRequested();

}  // namespace sumivex
