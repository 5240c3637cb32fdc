#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on the display it is given and waits for its window; the window's class
# (WM_CLASS) must be the desktop entry's StartupWMClass, by which a desktop ties the window to
# the entry's icon and name. Stops the program afterwards.
# Usage: check_window_class.sh PROGRAM DESKTOP_ENTRY  (on a display, see sumivex_add_xvfb_test)
set -euo pipefail
program=$1 entry=$2
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || { echo "FAIL: $entry has no StartupWMClass" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/started_window.sh"
start_window "$program"
class=$(sed -E 's/.*"Sumivex[^"]*": \("[^"]*" "([^"]*)"\).*/\1/' <<<"$window_line")
if [ "$class" != "$wanted" ]; then
  echo "FAIL: the window's class is '$class', the desktop entry's StartupWMClass '$wanted'" >&2
  exit 1
fi
echo "the window's class is $class, as the desktop entry says"
