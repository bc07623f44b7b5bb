#!/usr/bin/env bash
# The web page's benchmark (not a test): builds the page (scripts/web.sh build) and the
# floor page beside it, then prints the figures of bench/web/measure.mjs with their targets.
# Usage: bench/web/run.sh [ROUNDS]   (each round loads the floor and the page once; 21)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh build
export NODE_PATH=/usr/share/nodejs
bench_site=build-web/bench-site
rm -rf "$bench_site"
cp -r build-web/site "$bench_site"
emcc -O2 -sENVIRONMENT=web --js-library bench/web/floor_screen.js bench/web/floor.c -o "$bench_site/floor.js"
cp bench/web/floor.html "$bench_site/"
# Without its worker, so that every load comes from the server (the page's registration
# fails and it plays on, as it does where a browser refuses one).
rm "$bench_site/sw.js"
node bench/web/measure.mjs build-web/site "$bench_site" "${1:-21}"
