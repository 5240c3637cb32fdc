#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: with_accessibility_bus.sh DBUS_RUN_SESSION DBUS_SEND COMMAND [ARG...]
# Runs the command in a D-Bus session of its own with the accessibility (AT-SPI) bus started,
# as on a desktop where a screen reader runs; the command's status is the script's. The session
# and the buses it started end with the command.
set -eu
run_session=$1
send=$2
shift 2

# The accessibility bus puts its socket in the runtime directory: one of its own for each run,
# so that runs side by side do not share a bus.
. "$(dirname "$0")/wrapper.sh"
make_scratch a11y
export XDG_RUNTIME_DIR="$dir"

# Qt connects to the accessibility bus only once the session knows it, so it is started first.
status=0
"$run_session" -- sh -c '
    send=$1
    shift
    "$send" --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null
    exec "$@"
' sh "$send" "$@" || status=$?
exit "$status"
