#!/usr/bin/env bash
# Builds everything and runs every test: once as built for players, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Both trees are built and tested whatever
# the first one gives; the summary of each is repeated at the end, and the status is 1 when
# either failed. Extra arguments go to both ctest runs (`scripts/test.sh -L unit`).
#
# The test that installs the Debian package system-wide runs only with CI=true or
# KAVRO_TEST_INSTALL=1; elsewhere it is reported as skipped.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
asan="ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
ubsan="UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"

summary=()
failed=0
# run_tree NAME BUILD_DIR SETUP_OPTIONS... -- CTEST_ENV...: builds one tree, then tests it.
run_tree() {
  local name=$1 dir=$2
  shift 2
  local setup=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    setup+=("$1")
    shift
  done
  shift
  echo "=== $name: building $dir"
  if ! scripts/setup.sh "$dir" "${setup[@]}"; then
    summary+=("$name ($dir): the build failed, no test ran")
    failed=1
    return
  fi
  # The web page, which the browser tests of the players' tree load.
  if [ "$dir" = build ] && ! scripts/web.sh build; then
    summary+=("$name: the web page did not build, so its browser tests fail")
    failed=1
  fi
  echo "=== $name: testing $dir"
  local log
  log=$(mktemp)
  (cd "$dir" && env "$@" ctest --output-on-failure -j "$jobs" "${ctest_args[@]}") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  # CTest's own summary: the pass line, the failed and the skipped tests.
  local lines
  lines=$(sed -n '/tests passed, .* failed out of/,$p' "$log" | sed '/^Label Time Summary/,/^$/d' |
    grep -v -e '^Errors while running CTest' -e '^Total Test time' | sed '/^$/d')
  rm -f "$log"
  summary+=("$name ($dir):" "${lines:-  no summary from ctest (status $status)}")
  [ "$status" -eq 0 ] || failed=1
}

ctest_args=("$@")
scripts/setup.sh
run_tree "Players' build" build -DCMAKE_BUILD_TYPE=Release --
run_tree "Sanitizer build" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKAVRO_SANITIZE=ON -- "$asan" "$ubsan"

if [ "${CI:-}" != true ] && [ "${KAVRO_TEST_INSTALL:-}" != 1 ]; then
  summary+=("packaging.package_install is skipped: it installs the package system-wide;" \
    "  KAVRO_TEST_INSTALL=1 scripts/test.sh runs it (CI=true does too).")
fi

echo
echo "=== Summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
