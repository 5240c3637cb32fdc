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

log=$(mktemp "${TMPDIR:-/tmp}/sumivex-window.XXXXXX")
"$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

# The window whose title starts with Sumivex, as xwininfo lists it:
#   0x... "Sumivex": ("instance" "class") ...
line=
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || { cat "$log"; echo "FAIL: the program ended" >&2; exit 1; }
  tree=$(xwininfo -root -tree 2>/dev/null || true)
  line=$(grep -E -m 1 '"Sumivex[^"]*": \(' <<<"$tree" || true)
  [ -n "$line" ] && break
  sleep 0.1
done
[ -n "$line" ] || { cat "$log"; echo "FAIL: no window titled Sumivex appeared" >&2; exit 1; }
class=$(sed -E 's/.*"Sumivex[^"]*": \("[^"]*" "([^"]*)"\).*/\1/' <<<"$line")
if [ "$class" != "$wanted" ]; then
  echo "FAIL: the window's class is '$class', the desktop entry's StartupWMClass '$wanted'" >&2
  exit 1
fi
echo "the window's class is $class, as the desktop entry says"
