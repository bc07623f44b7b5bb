#!/usr/bin/env bash
# Builds the game alone (installing only what that and running it need) and starts it,
# keeping the data files in the player's data folder, not in the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --player build -DCMAKE_BUILD_TYPE=Release
exec build/kavro --xdg-data "$@"
