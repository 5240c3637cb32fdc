#!/usr/bin/env bash
# Makes the Debian package from the build tree into an empty scratch folder, the way a user's
# `cpack -G DEB` does, and checks that exactly the expected file comes out.
# Usage: build_package.sh CPACK BUILD_DIR OUT_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 out=$3 version=$4

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
expected="$out/sumivex_${version}_$(dpkg --print-architecture).deb"
shopt -s nullglob
debs=("$out"/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ "${debs[0]}" != "$expected" ]; then
  echo "FAIL: expected only $expected, found: ${debs[*]:-nothing}" >&2
  exit 1
fi
echo "built $expected"
