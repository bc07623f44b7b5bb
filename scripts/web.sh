#!/usr/bin/env bash
# Builds the web page into build-web/site/ and serves it on 127.0.0.1.
# Usage: scripts/web.sh [build] [PORT]   (build: only build; PORT: 8080 unless given)
# Installs what is missing first: the native build's packages (its tools make the
# resources the page is built from), emscripten, and Python for the server.
set -euo pipefail
cd "$(dirname "$0")/.."

only_build=0
if [ "${1:-}" = build ]; then
  only_build=1
  shift
fi
port="${1:-8080}"

scripts/setup.sh --packages emscripten python3

# The native build makes the compiled resources and the icons.
scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release

# Debian's emscripten runs its tools on node with Debian's own modules (acorn and the
# rest); a node that is not Debian's own does not look for them there.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRO_NATIVE_BUILD="$PWD/build" > /dev/null
fi
cmake --build build-web

if [ "$only_build" -eq 1 ]; then
  echo "The page is in build-web/site/"
  exit 0
fi
echo "Kavro: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
