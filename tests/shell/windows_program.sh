#!/usr/bin/env bash
# The same game sources and resource script build as a real 32-bit Windows GUI program
# that needs no DLL beyond the system's own and carries every resource.
# With KAVRO_WINDOWS_EXE it checks that program instead of building one (the release
# test checks the zip's this way).
set -euo pipefail
source "$(dirname "$0")/../support/shell_test.sh"
start_test_work
if [ -n "${KAVRO_WINDOWS_EXE:-}" ]; then
  exe="$KAVRO_WINDOWS_EXE"
else
  art="$KAVRO_BINARY_DIR/resources/art"
  [ -f "$art/card_0.bmp" ] || { echo "no generated pictures in $art"; exit 1; }
  cmake -S "$KAVRO_SOURCE_DIR" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KAVRO_SOURCE_DIR/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKAVRO_ART_DIR="$art" -DKAVRO_TESTS=OFF > "$work/configure.log" || { cat "$work/configure.log"; exit 1; }
  cmake --build "$work/build" > "$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
  exe="$work/build/kavro.exe"
fi

file "$exe" | grep -q "PE32 executable (GUI) Intel 80386" || fail_now "not a 32-bit GUI program: $(file "$exe")"

dlls=$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/{print $3}' | sort | tr '\n' ' ')
for d in $dlls; do
  case "$d" in
    GDI32.dll|KERNEL32.dll|USER32.dll|msvcrt.dll) ;;
    *) fail_now "needs $d beyond the system's own DLLs" ;;
  esac
done

dump="$work/resources.rc"
i686-w64-mingw32-windres -i "$exe" -O rc > "$dump" 2>/dev/null
grep -q '^1001 MENU' "$dump" || fail_now "menu 1001 missing"
grep -q '^162 ACCELERATORS' "$dump" || fail_now "accelerators 162 missing"
for d in 104 106 165 166; do grep -qE "^$d DIALOG" "$dump" || fail_now "dialog $d missing"; done
grep -qE '^107 14 ' "$dump" || fail_now "icon group 107 missing"
bitmaps=$(awk '/Type:/{b=($3=="bitmap")} b && match($0, /Name: [0-9]+/){print substr($0, RSTART + 6, RLENGTH - 6)}' "$dump" | sort -n | tr '\n' ' ')
expected="$(seq 109 161 | tr '\n' ' ')164 166 "
[ "$bitmaps" = "$expected" ] || fail_now "bitmaps are [$bitmaps], expected [$expected]"
grep -q '"Your Score is on of the ten best!"' "$dump" || fail_now "dialog 104's text differs"
echo "kavro.exe: PE32 GUI i386, DLLs: $dlls, 55 bitmaps, menu, accelerators, 4 dialogs, icon"
