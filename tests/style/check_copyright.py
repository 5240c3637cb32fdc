#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that debian/copyright tells of every file what the file's own SPDX lines (or
.reuse/dep5) tell: the same holder and the same licence. Reads the per-file information from
`reuse spdx`, and the stanzas of debian/copyright as DEP-5 reads them (the last matching
Files pattern wins).

Usage: check_copyright.py REUSE SOURCE_DIR
"""
import fnmatch
import re
import subprocess
import sys

# debian/copyright's short names and the SPDX identifiers the files carry.
SPDX_OF_DEBIAN = {"GPL-3+": "GPL-3.0-or-later", "CC0-1.0": "CC0-1.0"}
# Split, so that reuse does not take it for this file's own line.
COPYRIGHT_TAG = "SPDX-File" "CopyrightText: "


def stanzas(text):
    """The paragraphs of a DEP-5 file as dicts of field to value (continuations joined)."""
    result = []
    for paragraph in re.split(r"\n\s*\n", text.strip()):
        fields, last = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t") and last:
                fields[last] += "\n" + line.strip()
            elif ":" in line:
                last, value = line.split(":", 1)
                fields[last] = value.strip()
        result.append(fields)
    return result


def debian_rules(root):
    """(pattern, holder, licence) of each Files stanza of debian/copyright, in order."""
    with open(f"{root}/debian/copyright", encoding="utf-8") as f:
        paragraphs = stanzas(f.read())
    rules = []
    for p in paragraphs:
        if "Files" not in p:
            continue
        licence = p["License"].split("\n")[0].strip()
        if licence not in SPDX_OF_DEBIAN:
            raise SystemExit(f"debian/copyright: licence {licence} has no SPDX name here")
        for pattern in p["Files"].split():
            rules.append((pattern, p["Copyright"].strip(), SPDX_OF_DEBIAN[licence]))
    return rules


def reuse_files(reuse, root):
    """{path: (holders, licences)} as `reuse spdx` reports the tree."""
    out = subprocess.run([reuse, "--root", root, "spdx"], check=True, capture_output=True,
                         text=True).stdout
    files, name = {}, None
    for block in out.split("\n\n"):
        m = re.search(r"^FileName: \./(.*)$", block, re.M)
        if not m:
            continue
        name = m.group(1)
        licences = set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M))
        holders = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
        files[name] = (holders.group(1).strip() if holders else "", licences)
    return files


def main(reuse, root):
    rules = debian_rules(root)
    files = reuse_files(reuse, root)
    if not files:
        raise SystemExit("reuse spdx reported no files")
    wrong = []
    for path, (holder, licences) in sorted(files.items()):
        # LICENSE and LICENSES/ hold the licence texts themselves.
        if path == "LICENSE" or path.startswith("LICENSES/"):
            continue
        matching = [r for r in rules if fnmatch.fnmatchcase(path, r[0])]
        if not matching:
            wrong.append(f"{path}: no Files stanza of debian/copyright covers it")
            continue
        _, debian_holder, debian_licence = matching[-1]
        if licences != {debian_licence}:
            wrong.append(f"{path}: {', '.join(sorted(licences)) or 'no licence'} in the file, "
                         f"{debian_licence} in debian/copyright")
        if holder.removeprefix(COPYRIGHT_TAG) != debian_holder:
            wrong.append(f"{path}: copyright '{holder}' in the file, '{debian_holder}' in "
                         "debian/copyright")
    if wrong:
        print("debian/copyright disagrees with the files:", *wrong, sep="\n  ", file=sys.stderr)
        return 1
    print(f"debian/copyright agrees with the {len(files)} files reuse reports")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
