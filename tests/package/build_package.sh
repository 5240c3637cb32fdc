#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package the Debian way, with `dpkg-buildpackage -us -uc -b` under a Japanese
# locale, from a copy of the source tree in an empty scratch folder, so that the build and the
# files that dpkg-buildpackage writes beside the tree (the packages, .buildinfo, .changes) stay
# in the build directory. Checks that the compiler ran with Debian's flags and said nothing, and
# that exactly the expected files come out.
# Usage: build_package.sh SOURCE_DIR OUT_DIR JOBS
set -euo pipefail
source=$1 out=$2 jobs=$3
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

source "$(dirname "${BASH_SOURCE[0]}")/source_tree.sh"
# Under a Japanese locale, as Japanese users build; the tests must pass there as in C.UTF-8.
require_japanese_locale

rm -rf "$out"
tree="$out/sumivex-${version%-*}"
copy_source_tree "$source" "$tree"

options="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
if ! (cd "$tree" && env -u LC_ALL -u LANGUAGE LANG=ja_JP.UTF-8 DEB_BUILD_OPTIONS="$options" \
      dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 80 "$out/build.log"
  echo "FAIL: dpkg-buildpackage could not make the package (all of it in $out/build.log)" >&2
  exit 1
fi
# The compiler ran with dpkg-buildflags' flags alone (no build type of ours added -O3 after
# them), on the jobs asked for, and said nothing: a warning in a package's build log is one
# the ordinary build, whose flags differ, may not have shown.
flags=$(cd "$tree" && DEB_BUILD_OPTIONS="$options" DEB_BUILD_MAINT_OPTIONS=hardening=+all \
  dpkg-buildflags --get CXXFLAGS)
# The compiles, without the preprocessor runs (-E) with which Qt's tools ask the compiler.
compiles=$(grep -E '/usr/bin/c\+\+ .* -c ' "$out/build.log" | grep -vE ' -E ' || true)
[ -n "$compiles" ] || { echo "FAIL: the build log shows no compiler command" >&2; exit 1; }
if grep -vF -- " $flags " <<<"$compiles" | grep -q .; then
  echo "FAIL: compiled without dpkg-buildflags' CXXFLAGS ($flags):" >&2
  grep -vF -- " $flags " <<<"$compiles" | head -n 3 >&2
  exit 1
fi
levels=$(grep -oE -- ' -O[0-9sg]? ' <<<"$compiles" | sort -u | tr -d ' ')
if [ "$levels" != "$(grep -oE -- '-O[0-9sg]?' <<<"$flags")" ]; then
  echo "FAIL: the compiler commands optimise with" $levels", dpkg-buildflags with $flags" >&2
  exit 1
fi
grep -Eq "make -j$jobs " "$out/build.log" || { echo "FAIL: the build did not run $jobs jobs" >&2; exit 1; }
if grep -E ': warning: ' "$out/build.log"; then
  echo "FAIL: the compiler warned in the package build" >&2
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
