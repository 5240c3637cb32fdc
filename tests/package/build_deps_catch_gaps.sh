#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# The check of the package list against the build dependencies finds a gap: a list without one
# package the build needs, each in turn, fails and names what is unmet.
# Usage: build_deps_catch_gaps.sh SOURCE_DIR
set -euo pipefail
source=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
make_scratch "${TMPDIR:-/tmp}/sumivex-deps.XXXXXX"

# package left out of the list | what dpkg-checkbuilddeps must name as unmet
cases=(
  'build-essential|build-essential'
  'debhelper|debhelper-compat'
  'qt6-base-dev|qt6-base-dev'
  'libgmock-dev|libgmock-dev'
  'fonts-ipafont-mincho|fonts-ipafont-mincho'
  'libcups2-dev|libcups2-dev'
)
for item in "${cases[@]}"; do
  IFS='|' read -r left_out unmet <<<"$item"
  grep -vx "$left_out" "$source/scripts/packages" >"$scratch/packages"
  if python3 "$source/tests/package/check_build_deps.py" "$scratch/packages" "$source" \
    >"$scratch/out" 2>&1; then
    fail "a list without $left_out passes"
  elif ! grep -q "Unmet build dependencies:.*$unmet" "$scratch/out"; then
    fail "without $left_out the check does not name $unmet: $(cat "$scratch/out")"
  fi
done
finish "the check of the package list, with ${#cases[@]} gaps"
