#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X server of its own and stops the server afterwards; the
# command's status is the script's.
# Usage: run_on_xvfb.sh XVFB XAUTH COMMAND [ARG...]  (the paths of Xvfb and xauth first)
# SUMIVEX_XVFB_SCREEN sets the screen (default 1024x768x24).
#
# Xvfb chooses the display itself (-displayfd): it takes the first number whose lock it can
# create and reports that number once it accepts clients. Lock creation is atomic, so any
# number of these can start at the same moment, from one build directory or several, without
# two sharing a display; guessing a free number beforehand from the lock files is not.
set -eu
xvfb=$1
xauth=$2
shift 2

. "$(dirname "$0")/wrapper.sh"
server=
command=
undo() {
    stop_process "$command"
    stop_process "$server"
}
make_scratch xvfb
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# A cookie keeps other local clients off the server. The server takes every entry of its
# authority file whatever display it names, so the number is filled in once it is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$dir/server-auth"
: >"$dir/client-auth"
"$xauth" -q -f "$dir/server-auth" add :0 . "$cookie"

mkfifo "$dir/display"
# -noreset: an X server resets when its last client leaves, and refuses the clients that come
# while it does; a command that starts a program and watches for its window with short-lived
# clients (xwininfo) would see the program's own connection refused now and then.
"$xvfb" -displayfd 3 -screen 0 "${SUMIVEX_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    -auth "$dir/server-auth" 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
# The server writes its number when it is ready; the pipe closes empty when it fails to start.
read -r display <"$dir/display" || display=
if [ -z "$display" ]; then
    echo "run_on_xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi

export XAUTHORITY="$dir/client-auth"
"$xauth" -q -f "$XAUTHORITY" add ":$display" . "$cookie"
export DISPLAY=":$display"
# In the background, so that a signal to this script stops the command and the server at once.
"$@" &
command=$!
status=0
wait "$command" || status=$?
command=
exit "$status"
