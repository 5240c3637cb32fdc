#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: with_xft_dpi.sh DPI XRDB COMMAND [ARG...]
# Sets the font resolution of the running X server's desktop (the Xft.dpi resource, as a desktop
# with raised font resolution does) and runs the command; the command's status is the script's.
#
# An X server that loses its last client resets and forgets its resources, so a second xrdb
# stays connected, waiting for its input, from before the resource is set until the command
# has ended; it then sets the same resource once more and leaves.
set -eu
dpi=$1
xrdb=$2
shift 2

. "$(dirname "$0")/wrapper.sh"
holder=
undo() {
    if [ -n "$holder" ]; then
        exec 4>&-
        wait "$holder" 2>/dev/null || true
    fi
}
make_scratch xft

resource=$(printf 'Xft.dpi: %s' "$dpi")
mkfifo "$dir/hold"
"$xrdb" -nocpp -merge - <"$dir/hold" &
holder=$!
exec 4>"$dir/hold"
echo "$resource" >&4
# The holder connects before it reads its input: wait until it holds a socket.
tries=0
until ls -l "/proc/$holder/fd" 2>/dev/null | grep -q 'socket:'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "with_xft_dpi.sh: xrdb did not connect to the X server" >&2
        exit 1
    fi
    sleep 0.1
done
echo "$resource" | "$xrdb" -nocpp -merge -
status=0
"$@" || status=$?
exit "$status"
