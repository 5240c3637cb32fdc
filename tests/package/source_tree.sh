# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package scripts: copy_source_tree SOURCE_DIR TREE copies the files of the
# checkout as they stand, the ones not yet committed included, without what git ignores (the
# build directories); every file but the build directories when the tree is not a git checkout.
copy_source_tree() {
  local source=$1 tree=$2
  mkdir -p "$tree"
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
      xargs -0 cp --parents -t "$tree")
  else
    tar -C "$source" --exclude='./build*' -cf - . | tar -C "$tree" -xf -
  fi
}

# require_japanese_locale: fails unless the locale ja_JP.UTF-8 is there to run under.
require_japanese_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    echo "FAIL: the locale ja_JP.UTF-8 is not generated (scripts/setup test generates it)" >&2
    exit 1
  fi
}
