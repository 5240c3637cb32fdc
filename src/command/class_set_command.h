// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sumivex {

struct CommandLine;

// The exit status of a class set from the command line that was not printed or written whole.
inline constexpr int kClassSetFailed = 1;

// Prints the class set that `line` (Action::ClassSet) asks for, without a window: the
// settings file read (the window's defaults without one), the set made and sent to the PDF
// files or the queue. Prints a one-line summary on standard output and returns 0 once
// everything was accepted; prints the reason on standard error and returns kClassSetFailed
// otherwise, with nothing printed or written, or kCommandLineError for numbers past the largest
// 32-bit integer. A summary that cannot be written is told on standard error, with
// kClassSetFailed. Shows its progress on standard error when that is a terminal. Needs a
// QGuiApplication.
int RunClassSetCommand(const CommandLine& line);

}  // namespace sumivex
