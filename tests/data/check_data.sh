#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks one of the desktop files of data/ (or as a package installed it) with the validator
# Debian has for its kind; any remark of the validator fails, hints and pedantic notes too.
# Usage: check_data.sh desktop|metainfo|mime|manual FILE
#        check_data.sh manual-pair ENGLISH_PAGE JAPANESE_PAGE
#        check_data.sh ids DATA_DIR VERSION SOURCE_DIR
set -euo pipefail
check=$1
shift
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
make_scratch "${TMPDIR:-/tmp}/sumivex-data.XXXXXX"

# The validator's words, shown when they are anything but its plain success.
check_desktop() {
  local said
  said=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate rejects $1"
  [ -z "$said" ] || { echo "$said"; fail "desktop-file-validate remarks on $1"; }
}

check_metainfo() {
  local said
  said=$(appstreamcli validate --no-net --pedantic "$1" 2>&1) || fail "appstreamcli rejects $1"
  [ "$said" = "✔ Validation was successful." ] ||
    { echo "$said"; fail "appstreamcli remarks on $1"; }
}

# A media type file is well-formed XML that update-mime-database takes without a word, and the
# database made from it maps *.sumivex to the type, a kind of JSON, with its Japanese comment.
check_mime() {
  xmllint --noout "$1" || fail "$1 is not well-formed XML"
  local db="$scratch/mime" said
  mkdir -p "$db/packages"
  cp "$1" "$db/packages/org.sumivex.sumivex.xml"
  said=$(XDG_DATA_DIRS="$scratch" update-mime-database "$db" 2>&1) ||
    fail "update-mime-database rejects $1"
  [ -z "$said" ] || { echo "$said"; fail "update-mime-database remarks on $1"; }
  grep -qx '50:application/x-sumivex:\*\.sumivex' "$db/globs2" 2>/dev/null ||
    fail "*.sumivex does not map to application/x-sumivex"
  grep -qx 'application/x-sumivex application/json' "$db/subclasses" 2>/dev/null ||
    fail "application/x-sumivex is not a kind of application/json"
  grep -q '<comment xml:lang="ja">[^<]*設定</comment>' "$db/application/x-sumivex.xml" 2>/dev/null ||
    fail "the media type has no Japanese comment"
  grep -q '<comment>[^<]*[Ss]ettings</comment>' "$db/application/x-sumivex.xml" 2>/dev/null ||
    fail "the media type has no English comment"
}

# A manual page formats without a warning, as lintian formats it, at three widths, and has the
# sections a reader looks for. It may be compressed.
check_manual() {
  local page="$scratch/page.1" width said
  if [[ $1 == *.gz ]]; then gzip -dc "$1" >"$page"; else cp "$1" "$page"; fi
  for width in 60 80 120; do
    said=$(MANWIDTH=$width man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null) ||
      fail "man cannot format $1"
    [ -z "$said" ] || { echo "$said"; fail "man warns on $1 at $width columns"; }
  done
  local text
  text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
  grep -q 'sumivex \[--help\] \[--version\] \[FILE\.sumivex\]' <<<"$text" ||
    fail "$1 does not give the command line"
  for word in CUPS_SERVER PRINTER QT_SCALE_FACTOR LANG /usr/share/sumivex/examples/\*.sumivex \
              --help --version 'cups(1)'; do
    grep -qF -- "$word" <<<"$text" || fail "$1 does not speak of $word"
  done
  [ "$(grep -c '^\.SH' "$page")" -ge 8 ] || fail "$1 lacks sections"
}

# The Japanese page documents the same options, statuses, variables and files as the English
# one: the tags of their .TP paragraphs are the same, in the same order.
check_manual_pair() {
  local tags_en tags_ja
  tags_en=$(awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }' "$1")
  tags_ja=$(awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }' "$2")
  [ -n "$tags_en" ] || fail "$1 has no tagged paragraphs"
  [ "$tags_en" = "$tags_ja" ] || {
    diff <(echo "$tags_en") <(echo "$tags_ja") || true
    fail "the Japanese page documents other items than the English one"
  }
  local page
  for page in "$1" "$2"; do
    grep -q '^\.TH SUMIVEX 1 .*"Sumivex @PROJECT_VERSION@"' "$page" || fail "$page does not name the version"
  done
}

# The desktop entry, the metainfo, the media type and the icon name each other and the program
# under one id, and every release history starts at the project's version.
check_ids() {
  local data=$1 version=$2 source=$3 id=org.sumivex.sumivex
  local entry="$data/$id.desktop" metainfo="$data/$id.metainfo.xml"
  local line
  for line in "Exec=sumivex %f" "Icon=$id" "StartupWMClass=sumivex" \
              "MimeType=application/x-sumivex;"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks '$line'"
  done
  for key in Name Comment Keywords; do
    grep -q "^$key\[ja\]=." "$entry" || fail "the desktop entry has no Japanese $key"
  done
  for tag in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
             "<binary>sumivex</binary>" "<mediatype>application/x-sumivex</mediatype>" \
             "<project_license>GPL-3.0-or-later</project_license>" "<content_rating type=\"oars-1.1\"/>"; do
    grep -qF "$tag" "$metainfo" || fail "the metainfo lacks $tag"
  done
  for tag in name summary p; do
    grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "the metainfo has no Japanese $tag"
  done
  grep -q '<developer_name>' "$metainfo" || fail "the metainfo names no developer"
  grep -q 'type="application/x-sumivex"' "$data/$id.mime.xml" ||
    fail "the media type file describes another type"
  [ -f "$data/icons/$id.svg" ] || fail "no icon drawing $id.svg"

  local released logged packaged
  released=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$released" = "$version" ] || fail "the metainfo's newest release is '$released', not $version"
  logged=$(grep -Eo '^[0-9][^ ]* \(' "$data/changelog" | head -n 1 | cut -d' ' -f1)
  [ "$logged" = "$version" ] || fail "data/changelog starts at '$logged', not $version"
  packaged=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
  [ "${packaged%-*}" = "$version" ] && [ "$packaged" != "$version" ] ||
    fail "debian/changelog is at '$packaged', not $version with a Debian revision"
}

case "$check" in
  desktop) check_desktop "$1" ;;
  metainfo) check_metainfo "$1" ;;
  mime) check_mime "$1" ;;
  manual) check_manual "$1" ;;
  manual-pair) check_manual_pair "$1" "$2" ;;
  ids) check_ids "$1" "$2" "$3" ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac
finish "$check"
