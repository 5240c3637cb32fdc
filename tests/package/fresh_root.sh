#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package into a fresh minimal Debian 12 root made by debootstrap, with apt taking
# its dependencies from the archive, and starts the installed program there: its version, and
# the package's autopkgtest (debian/tests), run as autopkgtest runs it, with the test's own
# dependencies installed beside the package. Needs root (for
# debootstrap and chroot) and the Debian archive the machine's apt uses; exits 77 (skipped)
# without them. The root is removed afterwards, also on failure.
# Usage: fresh_root.sh PACKAGE.deb VERSION WORK_DIR
set -euo pipefail
deb=$1 version=$2 work=$3
root="$work/fresh-root"
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../debian/tests" && pwd)

skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "a fresh root needs root (debootstrap and chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"

# The archive the machine's own apt uses, else Debian's.
mirror=http://deb.debian.org/debian
for sources in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
  [ -f "$sources" ] || continue
  found=$(grep -m1 -oE 'https?://[^ ]+/debian/?( |$)' "$sources" | tr -d ' ' || true)
  if [ -n "$found" ]; then
    mirror=$found
    break
  fi
done

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
rm -rf "$root"
mkdir -p "$work"

if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  tail -n 30 "$work/debootstrap.log"
  echo "FAIL: debootstrap could not make a Debian 12 root from $mirror" >&2
  exit 1
fi
mount --bind /proc "$root/proc" && mounted+=("$root/proc")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
mkdir -p "$root/tmp/tests" "$root/tmp/autopkgtest"
cp -r "$tests/." "$root/tmp/tests/"
# The Depends of the autopkgtest besides the package itself.
test_depends=$(sed -n 's/^Depends: *//p' "$tests/control" | tr ',' '\n' | tr -d ' ' | grep -vx sumivex |
  tr '\n' ' ')

inside() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

if ! inside sh -c "apt-get update -q && apt-get install -y -q --no-install-recommends /tmp/$name $test_depends" \
  >"$work/install.log" 2>&1; then
  tail -n 30 "$work/install.log"
  echo "FAIL: apt could not install $name into a fresh Debian 12 root" >&2
  exit 1
fi

said=$(inside sumivex --version)
if [ "$said" != "sumivex $version" ]; then
  echo "FAIL: sumivex --version said '$said', not 'sumivex $version'" >&2
  exit 1
fi

# Each test of debian/tests/control, with a scratch folder of its own and no display, as
# autopkgtest gives it; standard error must stay empty, as autopkgtest requires by default.
results=()
for test in $(sed -n 's/^Tests: *//p' "$tests/control"); do
  if ! said_out=$(inside env AUTOPKGTEST_TMP=/tmp/autopkgtest "/tmp/tests/$test" 2>"$work/$test.err") ||
    [ -s "$work/$test.err" ]; then
    echo "$said_out"
    cat "$work/$test.err"
    echo "FAIL: the autopkgtest $test failed on the installed package" >&2
    exit 1
  fi
  results+=("$test: $said_out")
done
echo "installed into a fresh Debian 12 root from $mirror: $said; ${results[*]}"
