#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on the display it is given, waits for its window and then for the program to
# go idle (its first paint done), and checks what it has mapped by then: no library or file that
# only a print, a dialog or a format search would need, no compiled regular expression, and no
# font file but the faces the window shows. Each is a start-up cost that was once there. Stops the program afterwards.
# Usage: check_startup_maps.sh PROGRAM  (on a display, see sumivex_add_xvfb_test)
set -euo pipefail
program=$1

source "$(dirname "${BASH_SOURCE[0]}")/../support/started_window.sh"
start_window "$program"

# Idle: its processor time (user and system, fields 14 and 15 of its stat) unchanged for 0.3 s.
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

maps=$(awk 'NF >= 6 { print $6 }' "/proc/$pid/maps" | sort -u)
# Qt Widgets, which the window links, is there: a map that could not be read never passes.
grep -q '/libQt6Widgets\.so' <<<"$maps" ||
  { echo "FAIL: the program's map shows no Qt Widgets: $maps" >&2; exit 1; }
status=0
# What the window does not need before its first print, its first dialog or a picture of a
# format it does not know.
while read -r pattern why; do
  if found=$(grep -E "$pattern" <<<"$maps"); then
    echo "FAIL: mapped at start-up, though $why:" >&2
    echo "$found" >&2
    status=1
  fi
done <<'LIST'
libcups\.so                       only a print talks to the print service
[Pp]rint[Ss]upport|/print-dialog\.so  only the printer setup needs Qt Print Support and its dialog
/imageformats/                    the pictures are read as PNG, without a search for their format
LIST
# Compiled code of its own: a regular expression, which Qt compiles to machine code (in memory
# that is writable and executable and backed by no file), though nothing at start-up matches one.
if jit=$(awk 'NF == 5 && $2 ~ /x/' "/proc/$pid/maps") && [ -n "$jit" ]; then
  echo "FAIL: executable memory of its own at start-up, as a compiled regular expression has:" >&2
  echo "$jit" >&2
  status=1
fi
# The faces the window shows are IPA Mincho and IPA Gothic (the stand-ins of its two faces);
# any other font file was opened for a fallback or for the desktop's Latin face.
if others=$(grep -E '\.(ttf|otf|ttc|pfb|pcf(\.gz)?)$' <<<"$maps" | grep -v -E '/ipa[mg]\.ttf$'); then
  echo "FAIL: font files mapped besides the window's two faces:" >&2
  echo "$others" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "nothing mapped at start-up that the first paint does not need"
exit "$status"
