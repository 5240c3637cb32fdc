#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that build_package.sh made: its control fields, its files, the
# hardening of its program, Debian's lint of it, that it installs and goes again, and that the
# installed program starts. Nothing is installed on the system itself; installs go to scratch
# folders.
# Usage: check_package.sh control|contents|hardening|lint|install|runs|runs-without-translations
#                         DEB_DIR SOURCE_DIR
# The runs checks need a display (see sumivex_add_xvfb_test). runs-without-translations ends
# with status 77 (skipped) where no private mount namespace can be made.
set -euo pipefail
check=$1 dir=$2 source=$3
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb="$dir/sumivex_${version}_$arch.deb"
changes="$dir/sumivex_${version}_$arch.changes"
id=org.sumivex.sumivex
# The print dialog module, a private part of the program that it loads by this name.
module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/sumivex/print-dialog.so
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
make_scratch "$dir/$check.XXXXXX"

# Packages the program needs at run time, whether or not a library it links brings them.
run_time_needs=(fonts-ipafont-mincho fonts-ipafont-gothic libcups2)

# The package names in a Depends value, without versions, architectures or alternatives' bars.
depends_names() {
  tr ',|' '\n\n' <<<"$1" | sed -E 's/\(.*\)//; s/:[a-z0-9-]+//; s/[[:space:]]//g' | sed '/^$/d'
}

# The package that owns the library file $1, trying the other spelling of a merged /usr.
owner_of() {
  local path=$1 real candidates owner
  real=$(readlink -f "$path")
  candidates=("$path" "$real" "${path#/usr}" "${real#/usr}" "/usr${path#/usr}" "/usr${real#/usr}")
  for candidate in "${candidates[@]}"; do
    if owner=$(dpkg-query -S "$candidate" 2>/dev/null); then
      echo "${owner%%:*}"
      return 0
    fi
  done
  return 1
}

# Whether the output of command $2... holds a line that matches the extended pattern $1. The
# output is read whole first: grep -q stopping early would break the command's pipe, which
# pipefail takes as a failure.
output_has() {
  local pattern=$1 out
  shift
  # The tools' own words, whatever the locale: readelf says "型:" for "Type:" in Japanese.
  out=$(LC_ALL=C "$@" 2>&1) || true
  grep -Eq -- "$pattern" <<<"$out"
}

# The package's files unpacked into $scratch/root.
unpack() {
  mkdir -p "$scratch/root"
  dpkg-deb -x "$deb" "$scratch/root"
}

check_control() {
  local field expected actual
  while read -r field expected; do
    actual=$(dpkg-deb -f "$deb" "$field")
    [ "$actual" = "$expected" ] || fail "$field is '$actual', expected '$expected'"
  done <<EOF2
Package sumivex
Version $version
Architecture $arch
Section education
Priority optional
Recommends qt6-translations-l10n
EOF2
  [[ $version == *-[0-9]* ]] || fail "the version $version has no Debian revision"
  [ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a homepage"
  output_has '^[^<>]+ <[^<>@ ]+@[^<> ]+>$' dpkg-deb -f "$deb" Maintainer ||
    fail "Maintainer is not 'Name <address>': $(dpkg-deb -f "$deb" Maintainer)"

  local depends names
  depends=$(dpkg-deb -f "$deb" Depends)
  names=$(depends_names "$depends")
  for need in "${run_time_needs[@]}"; do
    grep -qx -- "$need" <<<"$names" || fail "Depends lacks $need: $depends"
  done
  # The program starts without Qt's translations, so they are only recommended.
  ! grep -qx qt6-translations-l10n <<<"$names" || fail "Depends names qt6-translations-l10n"
  # Every library the program and its print dialog module link comes from a package that
  # Depends names.
  local work="$scratch/program" needed path owner binary
  mkdir -p "$work"
  dpkg-deb --fsys-tarfile "$deb" | tar -xf - -C "$work" ./usr/bin/sumivex "./$module"
  for binary in usr/bin/sumivex "$module"; do
    needed=$(objdump -p "$work/$binary" | awk '$1 == "NEEDED" { print $2 }')
    [ -n "$needed" ] || fail "the packaged /$binary links no library"
    for soname in $needed; do
      path=$(ldd "$work/$binary" | awk -v so="$soname" '$1 == so { print $3 }')
      if [ -z "$path" ] || ! owner=$(owner_of "$path"); then
        fail "no installed package provides $soname, which /$binary links"
        continue
      fi
      grep -qx -- "$owner" <<<"$names" ||
        fail "Depends lacks $owner, which provides $soname to /$binary"
    done
  done
  # The program itself links nothing of Qt Print Support: the module brings it.
  ! objdump -p "$work/usr/bin/sumivex" | grep -qi 'NEEDED.*printsupport' ||
    fail "the packaged program links Qt Print Support"
  # Version bounds on the linked libraries show that they were computed from the symbols used.
  grep -Eq '(^|, )libc6 \(>= [0-9]' <<<"$depends" || fail "Depends has no computed libc6 bound"

  # A Debian description: a short synopsis, then an extended text of indented lines.
  local description synopsis
  description=$(dpkg-deb -f "$deb" Description)
  synopsis=$(head -n 1 <<<"$description")
  [ -n "$synopsis" ] || fail "the description has no synopsis"
  [ "${#synopsis}" -le 80 ] || fail "the synopsis is longer than 80 characters: $synopsis"
  [[ $synopsis != *. ]] || fail "the synopsis ends with a full stop: $synopsis"
  [[ ${synopsis,,} != sumivex* ]] || fail "the synopsis repeats the package name: $synopsis"
  [ "$(wc -l <<<"$description")" -ge 3 ] || fail "the description has no extended text"
  while IFS= read -r line; do
    [[ $line == " "?* ]] || fail "extended description line not indented: '$line'"
    [ "${#line}" -le 80 ] || fail "extended description line over 80 characters: '$line'"
  done < <(tail -n +2 <<<"$description")
}

check_contents() {
  local listing
  listing=$(dpkg-deb -c "$deb")
  local expected=(
    "usr/bin/sumivex -rwxr-xr-x"
    "usr/share/applications/$id.desktop -rw-r--r--"
    "usr/share/metainfo/$id.metainfo.xml -rw-r--r--"
    "usr/share/mime/packages/$id.xml -rw-r--r--"
    "usr/share/icons/hicolor/scalable/apps/$id.svg -rw-r--r--"
    "usr/share/man/man1/sumivex.1.gz -rw-r--r--"
    "usr/share/man/ja/man1/sumivex.1.gz -rw-r--r--"
    "usr/share/doc/sumivex/copyright -rw-r--r--"
    "usr/share/doc/sumivex/changelog.gz -rw-r--r--"
    "usr/share/doc/sumivex/changelog.Debian.gz -rw-r--r--"
    "usr/share/lintian/overrides/sumivex -rw-r--r--"
    "$module -rw-r--r--"
  )
  local sizes=(16 24 32 48 64 128 256) size
  for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png -rw-r--r--")
  done
  local item path mode line
  for item in "${expected[@]}"; do
    read -r path mode <<<"$item"
    line=$(awk -v p="./$path" '$6 == p' <<<"$listing")
    if [ -z "$line" ]; then
      fail "the package lacks /$path"
      continue
    fi
    [ "$(awk '{ print $1, $2 }' <<<"$line")" = "$mode root/root" ] ||
      fail "/$path is not $mode root/root: $line"
  done
  local files stray
  files=$(awk '$1 !~ /^d/ { print substr($6, 2) }' <<<"$listing" | sort)
  # Beside those, only the example units and their list.
  stray=$(comm -23 <(echo "$files") <(printf '/%s\n' "${expected[@]%% *}" | sort) |
    grep -Ev '^/usr/share/sumivex/examples/([^/]+\.sumivex|examples\.ini)$' || true)
  [ -z "$stray" ] || fail "files the package should not have: $stray"

  unpack
  # Every example of the source and its list, as they are there.
  local example root_examples="$scratch/root/usr/share/sumivex/examples"
  for example in "$source"/data/examples/*; do
    cmp -s "$example" "$root_examples/$(basename "$example")" ||
      fail "the package lacks or changes the example $(basename "$example")"
  done
  local root="$scratch/root" checker=("$BASH" "$source/tests/data/check_data.sh")
  "${checker[@]}" desktop "$root/usr/share/applications/$id.desktop" || fail "the desktop entry"
  "${checker[@]}" metainfo "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo"
  "${checker[@]}" mime "$root/usr/share/mime/packages/$id.xml" || fail "the media type"
  "${checker[@]}" manual "$root/usr/share/man/man1/sumivex.1.gz" || fail "the manual page"
  "${checker[@]}" manual "$root/usr/share/man/ja/man1/sumivex.1.gz" || fail "the Japanese page"
  cmp -s "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" "$source/data/icons/$id.svg" ||
    fail "the installed icon drawing differs"
  cmp -s "$root/usr/share/doc/sumivex/copyright" "$source/debian/copyright" ||
    fail "the installed copyright is not debian/copyright"
  # Each picture is a PNG file of its size: the signature, then the header's width and height.
  local header
  for size in "${sizes[@]}"; do
    header=$(od -An -tx1 -N24 "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the $size-pixel icon is not a PNG file"
    [ "$((16#${header:32:8})) $((16#${header:40:8}))" = "$size $size" ] ||
      fail "the $size-pixel icon is $((16#${header:32:8})) x $((16#${header:40:8}))"
  done

  # The release histories and the manual page speak of the packaged version.
  local upstream=${version%-*}
  [[ $(gzip -dc "$root/usr/share/doc/sumivex/changelog.Debian.gz") == "sumivex ($version) "* ]] ||
    fail "changelog.Debian.gz does not start at $version"
  output_has "^$upstream " gzip -dc "$root/usr/share/doc/sumivex/changelog.gz" ||
    fail "the upstream changelog does not list $upstream"
  grep -q "<release version=\"$upstream\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not list release $upstream"
  local page
  for page in man1 ja/man1; do
    output_has "^\.TH SUMIVEX 1 .*\"Sumivex $upstream\"" gzip -dc "$root/usr/share/man/$page/sumivex.1.gz" ||
      fail "the manual page in $page does not name version $upstream"
  done

  # The program and its module are stripped and look for libraries in the system's places
  # only; the program loads the module by the name the package gives it, and runs.
  local program="$root/usr/bin/sumivex" binary
  for binary in "$program" "$root/$module"; do
    if output_has 'RPATH|RUNPATH' readelf -d "$binary"; then
      fail "${binary#"$root"} carries a library search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
    fi
    if output_has '\.debug_' readelf -S "$binary"; then fail "${binary#"$root"} is not stripped"; fi
  done
  grep -aqF -- "/$module" "$program" || fail "the program does not load its module from /$module"
  # It names no folder of the machine it was built on (dh builds in obj-<host type>), so that the
  # same source gives the same program wherever it is built.
  local host
  host=$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
  if grep -aqF -- "/obj-$host" "$program"; then fail "the program names the folder it was built in"; fi
  # The module's one entry is all it exports.
  local exported
  exported=$(nm -D --defined-only "$root/$module" | awk '$2 ~ /^[TDBRVW]$/ && $3 !~ /^_(edata|end|_bss_start)$/ { print $3 }')
  [ "$exported" = sumivex_make_print_setup ] || fail "the module exports: $exported"
  local said status=0
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
  [ "$status" -eq 1 ] && [[ $said == *"ウィンドウを表示するディスプレイがありません"* ]] ||
    fail "the packaged program without a display ended with $status: $said"
}

# Debian's hardening, as dpkg-buildflags gives it: a position-independent program, read-only
# relocations bound at start-up, the stack protector; the FORTIFY and stack-protector flags as
# the package build compiled with them (FORTIFY leaves no mark in a program that calls no
# checked libc function), in a Release build.
check_hardening() {
  unpack
  # readelf speaks the locale's language ("型:" for "Type:" in Japanese); its C output is read.
  local program="$scratch/root/usr/bin/sumivex"
  output_has 'Type:[[:space:]]+DYN' env LC_ALL=C readelf -h "$program" || fail "the program is not position-independent"
  output_has 'FLAGS_1.*PIE' env LC_ALL=C readelf -d "$program" || fail "the program is not marked PIE"
  output_has GNU_RELRO env LC_ALL=C readelf -lW "$program" || fail "the program has no relro segment"
  output_has 'BIND_NOW|FLAGS_1.*NOW' env LC_ALL=C readelf -d "$program" || fail "the program is not bound now"
  output_has '__stack_chk_fail' env LC_ALL=C readelf --dyn-syms -W "$program" ||
    fail "the program has no stack protector"
  local cache
  cache=$(find "$dir" -maxdepth 3 -path '*/obj-*/CMakeCache.txt' | head -n 1)
  [ -n "$cache" ] || { fail "the package build left no CMakeCache.txt"; return; }
  local flags linker
  flags=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$cache")
  linker=$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:STRING=//p' "$cache")
  for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Werror=format-security; do
    [[ " $flags " == *" $flag "* ]] || fail "the package build compiled without $flag: $flags"
  done
  for flag in -Wl,-z,relro -Wl,-z,now; do
    [[ " $linker " == *" $flag "* ]] || fail "the package build linked without $flag: $linker"
  done
  # debhelper's own build type, which adds no flags to dpkg-buildflags' own.
  grep -qx 'CMAKE_BUILD_TYPE:STRING=None' "$cache" || fail "the package build is not debhelper's None build"
}

# lintian, pedantic, with experimental and informational tags: nothing may be left, and every
# override the package carries says why in a comment.
check_lint() {
  local said status=0 tags
  said=$(lintian --pedantic -E -I --tag-display-limit 0 "$changes" "$deb" 2>&1) || status=$?
  tags=$(grep -E '^[A-Z]: ' <<<"$said" || true)
  [ "$status" -eq 0 ] || { echo "$said"; fail "lintian ended with status $status"; }
  [ -z "$tags" ] || { echo "$tags"; fail "lintian leaves tags"; }
  local overrides="$source/debian/sumivex.lintian-overrides" previous=""
  while IFS= read -r line; do
    if [ -n "$line" ] && [[ $line != \#* ]] && [[ $previous != \#* ]]; then
      fail "lintian override without a comment: $line"
    fi
    previous=$line
  done <"$overrides"
}

check_install() {
  # apt resolves every dependency from what is installed or available.
  local simulated
  if ! simulated=$(apt-get install --simulate -q "$deb" 2>&1); then
    echo "$simulated"
    fail "apt cannot install the package"
  elif ! grep -q "^Inst sumivex ($version " <<<"$simulated"; then
    echo "$simulated"
    fail "apt would not install sumivex $version"
  fi

  # A real install by dpkg into a scratch root whose package database is a copy of this
  # system's, so that dpkg checks the dependencies against what is installed here.
  local root="$scratch/root"
  local admin="$root/var/lib/dpkg"
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
  cp /var/lib/dpkg/status "$admin/status"
  : >"$admin/available"
  local dpkg=(env PATH=/usr/sbin:/usr/bin:/sbin:/bin dpkg --root="$root" --force-not-root
              --log="$scratch/dpkg.log" --no-triggers)
  if ! "${dpkg[@]}" -i "$deb" >"$scratch/install.log" 2>&1; then
    grep -v 'files list file for package' "$scratch/install.log" >&2
    fail "dpkg could not install the package"
    return
  fi
  local status
  status=$(dpkg-query --admindir="$admin" -W -f='${Status} ${Version}' sumivex)
  [ "$status" = "install ok installed $version" ] || fail "after the install dpkg says '$status'"
  [ -x "$root/usr/bin/sumivex" ] || fail "the install left no program in /usr/bin"
  output_has "^/usr/share/applications/$id\.desktop$" dpkg-query --admindir="$admin" -L sumivex ||
    fail "dpkg does not list the desktop entry as installed"

  # Removing it takes away every file it brought.
  "${dpkg[@]}" --purge sumivex >"$scratch/remove.log" 2>&1 ||
    { grep -v 'files list file for package' "$scratch/remove.log" >&2; fail "dpkg could not remove it"; }
  local left
  left=$(find "$root/usr" -type f 2>/dev/null || true)
  [ -z "$left" ] || fail "files left after removal: $left"
}

# The installed program, with the system's libraries, shows its window, whose class is the one
# the installed desktop entry names, and maps nothing at its start that its first paint does not
# need (Qt Print Support among them).
check_runs() {
  unpack
  "$BASH" "$source/tests/data/check_window_class.sh" "$scratch/root/usr/bin/sumivex" \
    "$scratch/root/usr/share/applications/$id.desktop" || fail "the installed program"
  "$BASH" "$source/tests/ui/check_startup_maps.sh" "$scratch/root/usr/bin/sumivex" ||
    fail "the installed program's start"
}

# The same where Qt's translations are not installed: a private mount namespace hides them.
check_runs_without_translations() {
  unpack
  local translations=/usr/share/qt6/translations empty="$scratch/empty"
  mkdir -p "$empty"
  if ! unshare --map-root-user --mount true 2>/dev/null; then
    echo "no private mount namespace can be made here: skipped"
    exit 77
  fi
  unshare --map-root-user --mount "$BASH" -c '
    set -e
    mount --bind "$1" "$2"
    if [ -e "$2/qtbase_ja.qm" ]; then echo "FAIL: the translations are still there" >&2; exit 1; fi
    exec "$BASH" "$3/tests/data/check_window_class.sh" "$4/usr/bin/sumivex" \
      "$4/usr/share/applications/org.sumivex.sumivex.desktop"' \
    - "$empty" "$translations" "$source" "$scratch/root" ||
    fail "the installed program without Qt's translations"
}

BASH=${BASH:-bash}
case "$check" in
  control) check_control ;;
  contents) check_contents ;;
  hardening) check_hardening ;;
  lint) check_lint ;;
  install) check_install ;;
  runs) check_runs ;;
  runs-without-translations) check_runs_without_translations ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac
finish "package $check"
