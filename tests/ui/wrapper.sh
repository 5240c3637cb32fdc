# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the wrappers of this folder, which run a command in a set-up of their own (an X
# server, a font resolution, a D-Bus session) and end with the command's status.

# What a wrapper undoes of its set-up when it ends, before its scratch folder goes; a wrapper
# with more to undo defines its own after sourcing this.
undo() { :; }

# Makes the scratch folder $dir, sumivex-$1.XXXXXX in the temporary folder; when the wrapper
# ends, undo runs and the folder goes.
make_scratch() {
    dir=$(mktemp -d "${TMPDIR:-/tmp}/sumivex-$1.XXXXXX")
    trap 'undo; rm -rf "$dir"' EXIT
}

# Ends the background process $1, if there is one, and waits until it has gone.
stop_process() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
