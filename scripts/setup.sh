#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: scripts/setup.sh [--player] [BUILD_DIR [cmake options...]] (without BUILD_DIR it
# only installs). With --player: only what building and running the game needs, and only the
# game is built (no tests, benchmarks, Windows cross compiler, packaging or checking tools).
#        scripts/setup.sh --packages PACKAGE...
# installs just those Debian packages when missing, the one way every script installs any.
set -euo pipefail
cd "$(dirname "$0")/.."

player=0
only=()
if [ "${1:-}" = --player ]; then
  player=1
  shift
elif [ "${1:-}" = --packages ]; then
  shift
  [ $# -gt 0 ] || { echo "setup: --packages needs the names of Debian packages" >&2; exit 2; }
  only=("$@")
  set --
fi

# The game: compiler and build tools, SDL for windows and input, FreeType, fontconfig and
# the fonts the text is baked from, libpng for the art generator, the JSON library the
# solver (configured with the game) is built with.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core fonts-liberation2
  nlohmann-json3-dev
)
if [ "$player" = 0 ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev parallel
    xvfb x11-apps x11-utils xdotool imagemagick openbox wmctrl xclip
    desktop-file-utils appstream libglib2.0-bin groff-base
    g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
    debhelper dpkg-dev lintian zip unzip file man-db clang-format
    # clang with its libFuzzer runtime, for the brief fuzz run of the suite (fuzz.short)
    clang libclang-rt-14-dev
    # the page's compiler, and the browser and Node.js its tests drive
    emscripten chromium nodejs
  )
fi

# Runs apt-get, waiting while another package manager holds apt's locks (an automatic
# update, another set-up): a few minutes at most, then a plain message.
apt_wait=300
apt_run() {
  local start=$SECONDS log
  log=$(mktemp)
  while true; do
    if $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=30 "$@" 2>"$log"; then
      rm -f "$log"
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$log"; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    if [ $((SECONDS - start)) -ge "$apt_wait" ]; then
      echo "setup: another package manager still holds apt's lock after $((apt_wait / 60)) minutes;" \
        "run this again once it has finished." >&2
      rm -f "$log"
      return 1
    fi
    echo "Waiting for another package manager to finish..."
    sleep 10
  done
}

[ ${#only[@]} -eq 0 ] || packages=("${only[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  apt_run update -qq
  apt_run install -y -qq --no-install-recommends "${missing[@]}"
fi

[ $# -gt 0 ] || exit 0
build="$1"
shift
if [ "$player" = 1 ]; then
  cmake -S . -B "$build" -G Ninja -DKAVRO_TESTS=OFF -DKAVRO_BENCH=OFF "$@" > /dev/null
  cmake --build "$build" --target kavro
else
  cmake -S . -B "$build" -G Ninja -DKAVRO_TESTS=ON -DKAVRO_BENCH=ON "$@" > /dev/null
  cmake --build "$build"
fi
