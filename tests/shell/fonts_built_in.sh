#!/bin/bash
# Both programs draw text from the raster fonts built into them: neither links FreeType or
# fontconfig, so a machine without either (or without any font) runs them the same.
set -u

: "${KAVRO:?KAVRO must name the kavro program}"
: "${KAVRO_HEADLESS:?KAVRO_HEADLESS must name the headless runner}"

failures=0
for program in "$KAVRO" "$KAVRO_HEADLESS"; do
    libraries=$(ldd "$program") || { echo "FAIL: ldd cannot read $program"; failures=$((failures + 1)); continue; }
    # The check reads real output: every program here links the C library.
    if ! grep -q 'libc\.so' <<<"$libraries"; then
        echo "FAIL: no libc in ldd's list for $program"
        failures=$((failures + 1))
    fi
    if grep -Ei 'freetype|fontconfig' <<<"$libraries"; then
        echo "FAIL: $program links a font library"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "ok"
exit $((failures > 0))
