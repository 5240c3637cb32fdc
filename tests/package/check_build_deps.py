#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the packages of scripts/packages satisfy the package build's dependencies on a
minimal Debian root, whatever else this machine has installed.

It builds the dpkg database such a root would have once scripts/setup has run: the essential
and required packages that debootstrap's minbase installs, and the packages of the list with
everything they depend on (Depends and Pre-Depends, as apt installs them without recommends),
each as this machine has it installed. Then dpkg-checkbuilddeps judges debian/control against
that database alone, build-essential included.

Usage: check_build_deps.py PACKAGES_LIST SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

STATUS = "/var/lib/dpkg/status"


def listed(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line and not line.startswith("["):
                names.append(line)
    return names


def installed():
    """{name: (fields, paragraph text)} of every installed package."""
    with open(STATUS, encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    packages = {}
    for text in paragraphs:
        fields, last = {}, None
        for line in text.splitlines():
            if line[:1] in (" ", "\t") and last:
                fields[last] += " " + line.strip()
            elif ":" in line:
                last, value = line.split(":", 1)
                fields[last] = value.strip()
        if fields.get("Status", "").endswith(" installed") and "Package" in fields:
            packages[fields["Package"]] = (fields, text.strip() + "\n")
    return packages


def alternatives(field):
    """The dependency field as a list of groups of alternative package names."""
    groups = []
    for group in filter(None, (g.strip() for g in field.split(","))):
        groups.append([re.split(r"[\s(:\[]", a.strip(), maxsplit=1)[0] for a in group.split("|")])
    return groups


def main(list_path, source):
    packages = installed()
    providers = {}
    for name, (fields, _) in packages.items():
        for provided in alternatives(fields.get("Provides", "")):
            providers.setdefault(provided[0], []).append(name)

    wanted = {n for n, (f, _) in packages.items()
              if f.get("Essential") == "yes" or f.get("Priority") == "required"}
    missing_here = [n for n in listed(list_path) if n not in packages]
    if missing_here:
        print("not installed on this machine (scripts/setup installs them):", *missing_here,
              file=sys.stderr)
        return 1
    todo = list(listed(list_path))
    while todo:
        name = todo.pop()
        if name in wanted:
            continue
        wanted.add(name)
        fields = packages[name][0]
        for group in alternatives(fields.get("Pre-Depends", "") + "," + fields.get("Depends", "")):
            # The first alternative installed here, a real package or a provider of a virtual one.
            chosen = next((c for a in group for c in ([a] if a in packages else providers.get(a, []))),
                          None)
            if chosen is None:
                print(f"{name} depends on {' | '.join(group)}, which is not installed here",
                      file=sys.stderr)
                return 1
            todo.append(chosen)

    with tempfile.TemporaryDirectory() as admin:
        with open(os.path.join(admin, "status"), "w", encoding="utf-8") as f:
            f.write("\n".join(packages[n][1] for n in sorted(wanted)))
        for name in ("available", "arch"):
            open(os.path.join(admin, name), "w").close()
        result = subprocess.run(["dpkg-checkbuilddeps", f"--admindir={admin}"], cwd=source,
                                capture_output=True, text=True)
    if result.returncode != 0:
        print(f"a minimal Debian root with the packages of {list_path} cannot build the package:",
              file=sys.stderr)
        print(result.stderr.strip(), file=sys.stderr)
        return 1
    print(f"the {len(listed(list_path))} listed packages ({len(wanted)} with a minimal root and "
          "their dependencies) satisfy debian/control")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
