#!/usr/bin/env bash
# The layer's folders form a hierarchy: no folder of platform/ may reach itself through the
# includes of the others (base/ at the bottom, entry/ at the top). Reads every quoted
# include, resolved beside the including file or from platform/, and lets tsort find loops.
set -euo pipefail
platform="${KAVRO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}/platform"
cd "$platform"

edges=$(
  find . \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort | xargs grep -H -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' |
    sed 's/^\([^:]*\):.*"\(.*\)"$/\1 \2/' | while read -r file included; do
      if [ -f "${file%/*}/$included" ]; then
        target="${file%/*}/$included" # beside the including file (no include here climbs with ..)
      elif [ -f "$included" ]; then
        target=$included
      else
        continue # outside the layer (the game's own headers)
      fi
      from=${file%%/*} to=${target%%/*}
      [ "$from" = "$to" ] || echo "$from $to $file $included"
    done
)

if ! loop=$(echo "$edges" | cut -d' ' -f1,2 | sort -u | tsort 2>&1 >/dev/null) || [ -n "$loop" ]; then
  echo "include_cycles: the folders of platform/ include each other in a loop:" >&2
  echo "$loop" | grep -v '^tsort: -: input contains a loop:$' | sed 's/^tsort: /  /' >&2
  echo "the includes between the folders of the loop:" >&2
  members=$(echo "$loop" | sed -n 's/^tsort: \([^ ]*\)$/\1/p' | sort -u)
  echo "$edges" | while read -r from to file included; do
    if grep -qx "$from" <<<"$members" && grep -qx "$to" <<<"$members"; then
      echo "  $from -> $to: $file includes \"$included\"" >&2
    fi
  done
  exit 1
fi
echo "include_cycles: $(echo "$edges" | cut -d' ' -f1,2 | sort -u | wc -l) links between folders, no loop"
