# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the bash scripts that run a list of checks (tests/data, tests/package): every check
# that fails says so and is counted, and the script ends by the count.

failures=0

# Says that the check $* failed and counts it.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Makes the scratch folder $scratch from the mktemp template $1; it goes when the script ends.
make_scratch() {
  scratch=$(mktemp -d "$1")
  trap 'rm -rf "$scratch"' EXIT
}

# Ends the script: status 1 when a check failed, else a line that says the checks of $1 passed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failed" >&2
    exit 1
  fi
  echo "$1: all checks passed"
}
