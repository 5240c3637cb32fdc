#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# The SPDX lines below are the script's data, not this file's own: REUSE-IgnoreStart
# Runs scripts/add-spdx on a small tree of one file of each kind, in a scratch copy: each gets
# its copyright and licence lines in its own comment syntax at the right place, the files that cannot hold a
# comment stay as they are, a second run changes nothing, and a file of an unknown kind fails.
# Usage: check_add_spdx.sh SOURCE_DIR
set -euo pipefail
source=$1
tree=$(mktemp -d "${TMPDIR:-/tmp}/sumivex-spdx.XXXXXX")
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/data" "$tree/debian/source" "$tree/fuzz/corpus/x"
cp "$source/scripts/add-spdx" "$tree/scripts/"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# name | content before (printf format) | content after (printf format)
cases=(
  'a.cpp|#include <vector>\n|// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n// SPDX-License-Identifier: GPL-3.0-or-later\n#include <vector>\n'
  'b.h|int b;|// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n// SPDX-License-Identifier: GPL-3.0-or-later\nint b;'
  'run.sh|#!/bin/sh\necho\n|#!/bin/sh\n# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\necho\n'
  'tool|#!/usr/bin/env bash\n:\n|#!/usr/bin/env bash\n# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\n:\n'
  'p.py|#!/usr/bin/env python3\n# -*- coding: utf-8 -*-\nx = 1\n|#!/usr/bin/env python3\n# -*- coding: utf-8 -*-\n# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\nx = 1\n'
  'CMakeLists.txt|project(x)\n|# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\nproject(x)\n'
  'data/a.xml|<?xml version="1.0"?>\n<a/>\n|<?xml version="1.0"?>\n<!-- SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid> -->\n<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n<a/>\n'
  'data/a.metainfo.xml|<?xml version="1.0"?>\n<component/>\n|<?xml version="1.0"?>\n<!-- SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid> -->\n<!-- SPDX-License-Identifier: CC0-1.0 -->\n<component/>\n'
  'data/i.svg|<svg/>\n|<!-- SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid> -->\n<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n<svg/>\n'
  'data/x.desktop|[Desktop Entry]\n|# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\n[Desktop Entry]\n'
  'data/x.1.in|.TH X 1\n|.\\" SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n.\\" SPDX-License-Identifier: GPL-3.0-or-later\n.TH X 1\n'
  'README.md|# Title\n|<!-- SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid> -->\n<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n# Title\n'
  'debian/control|Source: x\n|# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\nSource: x\n'
  'debian/x.lintian-overrides|# why\ntag\n|# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\n\n# why\ntag\n'
  'done.cpp|// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n// SPDX-License-Identifier: GPL-3.0-or-later\nint d;\n|// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n// SPDX-License-Identifier: GPL-3.0-or-later\nint d;\n'
  'half.cpp|// SPDX-License-Identifier: GPL-3.0-or-later\nint h;\n|// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n// SPDX-License-Identifier: GPL-3.0-or-later\nint h;\n'
  'half.sh|#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n:\n|#!/bin/sh\n# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>\n# SPDX-License-Identifier: GPL-3.0-or-later\n:\n'
  'data/e.sumivex|{"a": 1}\n|{"a": 1}\n'
  'data/e.json|{}\n|{}\n'
  'LICENSE|GNU GENERAL PUBLIC LICENSE\n|GNU GENERAL PUBLIC LICENSE\n'
  'debian/changelog|x (1-1) unstable; urgency=medium\n|x (1-1) unstable; urgency=medium\n'
  'debian/source/format|3.0 (quilt)\n|3.0 (quilt)\n'
  'fuzz/corpus/x/seed|12\n|12\n'
  'data/p.bin|\x00\x01\n|\x00\x01\n'
)
for item in "${cases[@]}"; do
  IFS='|' read -r name before _ <<<"$item"
  printf "$before" >"$tree/$name"
done

"$tree/scripts/add-spdx" >/dev/null || fail "the first run failed"
for item in "${cases[@]}"; do
  IFS='|' read -r name _ after <<<"$item"
  if ! cmp -s "$tree/$name" <(printf "$after"); then
    fail "$name became:"
    cat -A "$tree/$name" >&2
  fi
done
cp -r "$tree" "$tree.first"
"$tree/scripts/add-spdx" >/dev/null || fail "the second run failed"
diff -r "$tree.first" "$tree" >/dev/null || fail "the second run changed files"
rm -rf "$tree.first"
"$tree/scripts/add-spdx" --check || fail "--check finds files without the line after a run"

# A file without its lines fails --check; one of an unknown kind fails both ways, named.
printf 'int late;\n' >"$tree/late.cpp"
"$tree/scripts/add-spdx" --check 2>"$tree.err" && fail "--check passes a file without the line"
grep -q 'late.cpp' "$tree.err" || fail "--check does not name late.cpp"
rm "$tree/late.cpp"
printf 'notes\n' >"$tree/NOTES"
"$tree/scripts/add-spdx" 2>"$tree.err" && fail "a file of an unknown kind passes"
grep -q 'NOTES' "$tree.err" || fail "the file of an unknown kind is not named"
rm -f "$tree.err"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "add-spdx: all checks passed"
# REUSE-IgnoreEnd
