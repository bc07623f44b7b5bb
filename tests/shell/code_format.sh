#!/usr/bin/env bash
# Every C and C++ file keeps the style its folder's .clang-format sets: a change that is not
# formatted fails here, and scripts/format.sh formats it.
set -euo pipefail
cd "${KAVRO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
scripts/format.sh --check
