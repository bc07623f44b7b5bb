#!/usr/bin/env bash
# Formats every C and C++ file of the tree with clang-format: the root .clang-format for
# our own code, the game folders' own files for game/, ui/, records/ and runner_state/.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists the files that differ, fails if any
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian 12's clang-format is version 14, the one the style files are written for.
scripts/setup.sh --packages clang-format
format=$(command -v clang-format-14 || command -v clang-format)
# Every tracked C and C++ source; the fuzz corpus holds inputs, not sources.
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h' | grep -v '^tests/fuzz/\(corpus\|regressions\)/')
if [ "${1:-}" = --check ]; then
  differ=()
  for f in "${files[@]}"; do
    "$format" --style=file "$f" | cmp -s - "$f" || differ+=("$f")
  done
  if [ ${#differ[@]} -gt 0 ]; then
    printf 'format.sh: not formatted: %s\n' "${differ[@]}" >&2
    exit 1
  fi
  echo "format.sh: ${#files[@]} files formatted"
else
  "$format" --style=file -i "${files[@]}"
fi
