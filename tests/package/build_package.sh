#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package the Debian way, with `dpkg-buildpackage -us -uc -b`, from a copy of
# the source tree in an empty scratch folder, so that the build and the files that
# dpkg-buildpackage writes beside the tree (the packages, .buildinfo, .changes) stay in the
# build directory. Checks that exactly the expected files come out.
# Usage: build_package.sh SOURCE_DIR OUT_DIR JOBS
set -euo pipefail
source=$1 out=$2 jobs=$3
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

rm -rf "$out"
tree="$out/sumivex-${version%-*}"
mkdir -p "$tree"
# The files of the checkout as they stand, the ones not yet committed included, without what
# git ignores (the build directories); every file when the tree is not a git checkout.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$tree")
else
  tar -C "$source" --exclude='./build*' -cf - . | tar -C "$tree" -xf -
fi

if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
      dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 80 "$out/build.log"
  echo "FAIL: dpkg-buildpackage could not make the package (all of it in $out/build.log)" >&2
  exit 1
fi
expected=$(printf '%s\n' "sumivex-dbgsym_${version}_$arch.deb" "sumivex_${version}_$arch.buildinfo" \
  "sumivex_${version}_$arch.changes" "sumivex_${version}_$arch.deb" | sort)
made=$(find "$out" -maxdepth 1 -type f ! -name build.log -printf '%f\n' | sort)
if [ "$made" != "$expected" ]; then
  echo "FAIL: expected" $expected", made:" $made >&2
  exit 1
fi
# The tests that dh_auto_test ran, unless nocheck left them out.
if [[ " ${DEB_BUILD_OPTIONS:-} " != *" nocheck "* ]]; then
  grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$out/build.log" ||
    { echo "FAIL: dh_auto_test ran no tests" >&2; exit 1; }
fi
echo "built $out/sumivex_${version}_$arch.deb"
