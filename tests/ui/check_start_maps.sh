#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on the display it is given, waits for its window and for the program to go
# idle, and reads what it maps then: nothing of Qt Print Support (its library, its plug-ins, the
# print dialog module) may be there before the printer setup first opens. Qt Widgets, which the
# window links, must be, so that a map that could not be read never passes. Stops the program
# afterwards.
# Usage: check_start_maps.sh PROGRAM  (on a display, see sumivex_add_xvfb_test)
set -euo pipefail
program=$1

log=$(mktemp "${TMPDIR:-/tmp}/sumivex-maps.XXXXXX")
"$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

# The window titled Sumivex, as xwininfo lists it once it is mapped.
shown=
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || { cat "$log"; echo "FAIL: the program ended" >&2; exit 1; }
  if xwininfo -root -tree 2>/dev/null | grep -Eq '"Sumivex[^"]*": \('; then
    shown=yes
    break
  fi
  sleep 0.1
done
[ -n "$shown" ] || { cat "$log"; echo "FAIL: no window titled Sumivex appeared" >&2; exit 1; }

# And idle, its first paint done: its processor time (user and system, fields 14 and 15 of its
# stat) unchanged for 0.3 s, so that what it does once its window is up is done too.
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
still=0 last=$(cpu)
for _ in $(seq 200); do
  sleep 0.1
  now=$(cpu)
  if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
  last=$now
  [ "$still" -ge 3 ] && break
done
[ "$still" -ge 3 ] || { echo "FAIL: the program did not go idle" >&2; exit 1; }

files=$(awk 'NF >= 6 { print $6 }' "/proc/$pid/maps" | sort -u)
grep -q '/libQt6Widgets\.so' <<<"$files" ||
  { echo "FAIL: the program's map shows no Qt Widgets: $files" >&2; exit 1; }
printing=$(grep -Ei 'printsupport|/print-dialog\.so' <<<"$files" || true)
if [ -n "$printing" ]; then
  echo "FAIL: the program maps Print Support at its start:" >&2
  echo "$printing" >&2
  exit 1
fi
echo "the started window maps nothing of Qt Print Support"
