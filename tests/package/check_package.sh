#!/usr/bin/env bash
# Checks the Debian package that build_package.sh made: its control fields, its files, and
# that it installs. Nothing is installed on the system itself; installs go to scratch folders.
# Usage: check_package.sh control|contents|install|lint DEB_DIR VERSION SOURCE_DIR
set -euo pipefail
check=$1 dir=$2 version=$3 source=$4
deb="$dir/sumivex_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }
scratch=$(mktemp -d "$dir/$check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Packages the program needs at run time, whether or not a library it links brings them.
run_time_needs=(fonts-ipafont-mincho fonts-ipafont-gothic libcups2 libqt6svg6 qt6-translations-l10n)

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

check_control() {
  local field expected actual
  while read -r field expected; do
    actual=$(dpkg-deb -f "$deb" "$field")
    [ "$actual" = "$expected" ] || fail "$field is '$actual', expected '$expected'"
  done <<EOF
Package sumivex
Version $version
Architecture $(dpkg --print-architecture)
Section education
Priority optional
EOF
  [ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a homepage"
  dpkg-deb -f "$deb" Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<> ]+>$' ||
    fail "Maintainer is not 'Name <address>': $(dpkg-deb -f "$deb" Maintainer)"

  local depends names
  depends=$(dpkg-deb -f "$deb" Depends)
  names=$(depends_names "$depends")
  for need in "${run_time_needs[@]}"; do
    grep -qx -- "$need" <<<"$names" || fail "Depends lacks $need: $depends"
  done
  # Every library the program links comes from a package that Depends names.
  local work="$scratch/program" needed path owner
  mkdir -p "$work"
  dpkg-deb --fsys-tarfile "$deb" | tar -xf - -C "$work" ./usr/bin/sumivex
  needed=$(objdump -p "$work/usr/bin/sumivex" | awk '$1 == "NEEDED" { print $2 }')
  [ -n "$needed" ] || fail "the packaged program links no library"
  for soname in $needed; do
    path=$(ldd "$work/usr/bin/sumivex" | awk -v so="$soname" '$1 == so { print $3 }')
    if [ -z "$path" ] || ! owner=$(owner_of "$path"); then
      fail "no installed package provides $soname"
      continue
    fi
    grep -qx -- "$owner" <<<"$names" || fail "Depends lacks $owner, which provides $soname"
  done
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
  # path, then the mode it must have
  while read -r path mode; do
    local line
    line=$(awk -v p="./$path" '$6 == p' <<<"$listing")
    if [ -z "$line" ]; then
      fail "the package lacks /$path"
      continue
    fi
    [ "$(awk '{ print $1, $2 }' <<<"$line")" = "$mode root/root" ] ||
      fail "/$path is not $mode root/root: $line"
  done <<EOF
usr/bin/sumivex -rwxr-xr-x
usr/share/applications/org.sumivex.Sumivex.desktop -rw-r--r--
usr/share/metainfo/org.sumivex.Sumivex.metainfo.xml -rw-r--r--
usr/share/icons/hicolor/scalable/apps/org.sumivex.Sumivex.svg -rw-r--r--
usr/share/man/man1/sumivex.1.gz -rw-r--r--
usr/share/doc/sumivex/copyright -rw-r--r--
usr/share/doc/sumivex/changelog.gz -rw-r--r--
EOF
  local stray
  stray=$(awk '{ print $6 }' <<<"$listing" | grep -Ev '^\./usr/(bin|share)/' | grep -Evx '\./(usr/)?' || true)
  [ -z "$stray" ] || fail "files outside /usr/bin and /usr/share: $stray"

  local root="$scratch/root"
  mkdir -p "$root"
  dpkg-deb -x "$deb" "$root"
  local entry="$root/usr/share/applications/org.sumivex.Sumivex.desktop"
  local metainfo="$root/usr/share/metainfo/org.sumivex.Sumivex.metainfo.xml"
  local icon="$root/usr/share/icons/hicolor/scalable/apps/org.sumivex.Sumivex.svg"
  local program="$root/usr/bin/sumivex"
  desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "the installed metainfo is not valid"; }
  cmp -s "$icon" "$source/data/icons/org.sumivex.Sumivex.svg" || fail "the installed icon differs"

  # The desktop entry, the metainfo and the icon name each other and the program.
  grep -qx 'Exec=sumivex' "$entry" || fail "the desktop entry does not start sumivex"
  grep -qx 'Icon=org.sumivex.Sumivex' "$entry" || fail "the desktop entry names another icon"
  grep -q '<launchable type="desktop-id">org.sumivex.Sumivex.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the installed desktop entry"
  grep -q '<binary>sumivex</binary>' "$metainfo" || fail "the metainfo names another program"

  # The release history, the metainfo and the manual page speak of the packaged version.
  local logged released
  logged=$(gzip -dc "$root/usr/share/doc/sumivex/changelog.gz" | head -n 1)
  [[ $logged == "sumivex ($version) "* ]] || fail "the changelog starts with '$logged'"
  released=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$released" = "$version" ] || fail "the metainfo's newest release is '$released'"
  gzip -dc "$root/usr/share/man/man1/sumivex.1.gz" | grep -q "^\.TH SUMIVEX 1 .*\"Sumivex $version\"" ||
    fail "the manual page does not name version $version"

  # The program is stripped, looks for libraries in the system's places only, and runs.
  if readelf -d "$program" | grep -Eq 'RPATH|RUNPATH'; then
    fail "the program carries a library search path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
  fi
  if readelf -S "$program" | grep -q '\.debug_'; then fail "the program is not stripped"; fi
  local said status=0
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
  [ "$status" -eq 1 ] && [[ $said == *"no display to show the window on"* ]] ||
    fail "the packaged program without a display ended with $status: $said"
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
  dpkg-query --admindir="$admin" -L sumivex | grep -qx /usr/share/applications/org.sumivex.Sumivex.desktop ||
    fail "dpkg does not list the desktop entry as installed"

  # Removing it takes away every file it brought.
  "${dpkg[@]}" --purge sumivex >"$scratch/remove.log" 2>&1 ||
    { grep -v 'files list file for package' "$scratch/remove.log" >&2; fail "dpkg could not remove it"; }
  local left
  left=$(find "$root/usr" -type f 2>/dev/null || true)
  [ -z "$left" ] || fail "files left after removal: $left"
}

check_lint() {
  local said status=0
  said=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || status=$?
  grep -v 'root privileges' <<<"$said" || true
  [ "$status" -eq 0 ] || fail "lintian finds errors or warnings"
}

case "$check" in
  control) check_control ;;
  contents) check_contents ;;
  install) check_install ;;
  lint) check_lint ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac
if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package $check: all checks passed"
