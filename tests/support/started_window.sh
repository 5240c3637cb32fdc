# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the bash scripts that check a started program's window (on a display, see
# sumivex_add_xvfb_test).

# Starts the program $1 with its output in a log, stopped when the script ends, and waits up to
# 30 s for its window titled Sumivex; sets $pid, and $window_line to the window's line in
# `xwininfo -root -tree` ('0x... "Sumivex…": ("instance" "class") …'). Ends the script with
# status 1, the log shown, when the program ends first or no such window comes.
start_window() {
  window_log=$(mktemp "${TMPDIR:-/tmp}/sumivex-window.XXXXXX")
  "$1" >"$window_log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$window_log"' EXIT
  window_line=
  local tree
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || { cat "$window_log"; echo "FAIL: the program ended" >&2; exit 1; }
    tree=$(xwininfo -root -tree 2>/dev/null || true)
    window_line=$(grep -E -m 1 '"Sumivex[^"]*": \(' <<<"$tree" || true)
    [ -n "$window_line" ] && return 0
    sleep 0.1
  done
  cat "$window_log"
  echo "FAIL: no window titled Sumivex appeared" >&2
  exit 1
}
