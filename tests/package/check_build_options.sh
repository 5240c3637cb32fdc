#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# debian/rules leaves the build type and the compiler flags to debhelper and dpkg-buildflags, so
# that DEB_BUILD_OPTIONS takes effect: each row configures a copy of the tree as the package
# build does (debian/rules' configure step alone, which takes seconds) and reads what CMake was
# given from its cache.
# Usage: check_build_options.sh SOURCE_DIR
set -euo pipefail
source=$1
source "$(dirname "${BASH_SOURCE[0]}")/source_tree.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
make_scratch "${TMPDIR:-/tmp}/sumivex-options.XXXXXX"
copy_source_tree "$source" "$scratch/tree"

# DEB_BUILD_OPTIONS | optimisation in CMAKE_CXX_FLAGS | BUILD_TESTING
cases=(
  '|-O2|ON'
  'noopt|-O0|ON'
  'nocheck|-O2|OFF'
  'noopt nocheck|-O0|OFF'
)
for item in "${cases[@]}"; do
  IFS='|' read -r options level testing <<<"$item"
  rm -rf "$scratch/tree/obj-"*
  if ! (cd "$scratch/tree" && DEB_BUILD_OPTIONS="$options" QT_QPA_PLATFORM=offscreen \
        debian/rules override_dh_auto_configure) >"$scratch/configure.log" 2>&1; then
    tail -n 20 "$scratch/configure.log" >&2
    fail "[$options] debian/rules could not configure"
    continue
  fi
  cache=$(echo "$scratch"/tree/obj-*/CMakeCache.txt)
  value() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
  [ "$(value CMAKE_BUILD_TYPE)" = None ] || fail "[$options] build type $(value CMAKE_BUILD_TYPE), not debhelper's None"
  [ -z "$(value CMAKE_CXX_FLAGS_NONE)" ] || fail "[$options] the None build type adds $(value CMAKE_CXX_FLAGS_NONE)"
  got=$(grep -oE -- '-O[0-9sg]?' <<<"$(value CMAKE_CXX_FLAGS)" | tr '\n' ' ')
  [ "$got" = "$level " ] || fail "[$options] optimisation '$got' in CMAKE_CXX_FLAGS, not $level"
  [ "$(value BUILD_TESTING)" = "$testing" ] || fail "[$options] BUILD_TESTING $(value BUILD_TESTING), not $testing"
done
finish "debian/rules with the ${#cases[@]} sets of build options"
