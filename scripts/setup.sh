#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: scripts/setup.sh [BUILD_DIR [cmake options...]] (without BUILD_DIR it only installs)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev parallel
  xvfb x11-apps x11-utils xdotool imagemagick
  desktop-file-utils appstream libglib2.0-bin groff-base
  g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
  debhelper dpkg-dev lintian zip unzip file man-db
  emscripten chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ $# -gt 0 ] || exit 0
build="$1"
shift
cmake -S . -B "$build" -G Ninja "$@" > /dev/null
cmake --build "$build"
