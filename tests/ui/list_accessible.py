#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what assistive technology is shown of a running application.

Usage: list_accessible.py PID [SECONDS]

Waits up to SECONDS (default 30) for the application with process id PID to appear on the
accessibility bus with a window, then prints its accessible objects depth first, one a line:
the depth, the role and the name, separated by tabs, with line breaks in names written as \\n.
"""
import sys
import time

import pyatspi


def find_application(pid, seconds):
    deadline = time.monotonic() + seconds
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def walk(accessible, depth, lines):
    name = (accessible.name or "").replace("\\", "\\\\").replace("\n", "\\n")
    lines.append("%d\t%s\t%s" % (depth, accessible.getRoleName(), name))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines)


def main():
    pid = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    app = find_application(pid, seconds)
    if app is None:
        sys.stderr.write("list_accessible.py: no application with process id %d\n" % pid)
        return 1
    lines = []
    walk(app, 0, lines)
    sys.stdout.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
