#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every C and C++ source of the tree that the
# players' build compiles (generated sources left out); any finding fails it.
#   scripts/lint.sh              lints everything (a few minutes)
#   scripts/lint.sh REGEX        lints the files whose path matches REGEX (e.g. platform/core/)
#   scripts/lint.sh --database   only writes the compile database and its link, for editors
# The database is the build's own, less the flags clang does not know: GCC 12 needs
# -Wno-restrict, which clang, under -Werror, refuses on every file. It is written to
# build/clang/compile_commands.json and linked as compile_commands.json at the root, where
# editors (clangd) look for it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

database_only=0
if [ "${1:-}" = --database ]; then
  database_only=1
  shift
fi
files="${1:-}"

scripts/setup.sh --packages clang-tidy
# The generated headers and sources must exist for clang to read what includes them.
[ -f build/build.ninja ] || scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release
cmake --build build > /dev/null

mkdir -p build/clang
sed -e 's/ -Wno-restrict\b//g' build/compile_commands.json > build/clang/compile_commands.json
ln -sfn build/clang/compile_commands.json compile_commands.json
[ "$database_only" = 0 ] || exit 0

# Our sources only: not those the build generates into build/.
pattern="^$root/(bench|game|platform|records|runner_state|solver|tests|tools|ui)/"
[ -z "$files" ] || pattern="^$root/.*($files)"
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p build/clang -j "$jobs" -quiet "$pattern" >"$log" 2>&1; then
  grep -E -A4 '(warning|error):' "$log" >&2 || tail -30 "$log" >&2
  echo "lint.sh: clang-tidy found the above" >&2
  exit 1
fi
count=$(grep -c '^clang-tidy' "$log" || true)
echo "lint.sh: $count files, no finding"
