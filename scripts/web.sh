#!/usr/bin/env bash
# Builds the web page into build-web/site/ and serves it on 127.0.0.1.
# Usage: scripts/web.sh [build] [--port N]   (build: only build; the port is 8080 unless given)
# Installs only what the page needs: what the native build tools need (the resource
# compiler, the art generator and the font renderer make the resources, pictures and fonts
# the page is built from), emscripten, and Python for the server; and builds natively only
# what those tools make, not the game's tests or benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="Usage: scripts/web.sh [build] [--port N]"
only_build=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    build) only_build=1 ;;
    --port)
      [ $# -gt 1 ] || { echo "$usage" >&2; exit 2; }
      port="$2"
      shift
      ;;
    --port=*) port="${1#--port=}" ;;
    [0-9]*) port="$1" ;; # the port alone, as before
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in
  '' | *[!0-9]*) echo "scripts/web.sh: the port is a number from 1 to 65535, not '$port'" >&2; exit 2 ;;
esac
if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "scripts/web.sh: the port is a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

scripts/setup.sh --player
scripts/setup.sh --packages emscripten python3

# The native tree's tools and what they make. A tree configured already (with the tests,
# by scripts/test.sh) keeps its options.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRO_TESTS=OFF -DKAVRO_BENCH=OFF > /dev/null
fi
cmake --build build --target kavro_art resources/kavro_resources.cpp platform/raster_fonts.cpp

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
# The address is printed once the server listens; a port taken is one line.
exec python3 - "$port" build-web/site <<'PY'
import functools, http.server, sys
port, folder = int(sys.argv[1]), sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as e:
    sys.exit(f"scripts/web.sh: port {port} on 127.0.0.1 cannot be used ({e.strerror}); "
             f"choose another with --port N, e.g. scripts/web.sh --port {port + 1 if port < 65535 else 8081}")
print(f"Kavro: http://127.0.0.1:{port}/ (Ctrl+C stops the server)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
