#!/usr/bin/env bash
# Builds everything and runs every test: once as built for players, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Ends with the test runner's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release
# The web page, which the browser tests of the first tree load.
scripts/web.sh build
scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKAVRO_SANITIZE=ON
(cd build && ctest --output-on-failure -j "$jobs")
cd build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs"
