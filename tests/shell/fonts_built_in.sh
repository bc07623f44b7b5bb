#!/bin/bash
# Both programs draw text from the raster fonts built into them: neither links FreeType or
# fontconfig, so a machine without either (or without any font) runs them the same.
set -u
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO:?KAVRO must name the kavro program}"
: "${KAVRO_HEADLESS:?KAVRO_HEADLESS must name the headless runner}"

for program in "$KAVRO" "$KAVRO_HEADLESS"; do
    libraries=$(ldd "$program") || { fail "ldd cannot read $program"; continue; }
    # The check reads real output: every program here links the C library.
    if ! grep -q 'libc\.so' <<<"$libraries"; then
        fail "no libc in ldd's list for $program"
    fi
    if grep -Ei 'freetype|fontconfig' <<<"$libraries"; then
        fail "$program links a font library"
    fi
done
finish_test "ok"
