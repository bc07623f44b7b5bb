#!/bin/bash
# scripts/release.sh makes both downloads from the tracked files: the Debian package clean
# under lintian, holding the game in /usr/games and what the desktop needs beside it; the
# zip holding exactly the Windows program (checked as tests/shell/windows_program.sh
# checks its own build) and its text; SHA256SUMS over both; one version throughout. The
# files stay in the build folder's release/ for the install test.
#
# Needs the Debian packages the set-up installs: debhelper, lintian, zip, unzip, file and
# the MinGW compilers.
set -u
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO_SOURCE_DIR:?KAVRO_SOURCE_DIR must name the source folder}"
: "${KAVRO_BINARY_DIR:?KAVRO_BINARY_DIR must name the build folder}"

out="$KAVRO_BINARY_DIR/release"
start_test_work


# --- one version: the project's, which the changelog's upstream part must repeat ---------
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$KAVRO_BINARY_DIR/CMakeCache.txt")
debian_version=$(dpkg-parsechangelog -l "$KAVRO_SOURCE_DIR/debian/changelog" -S Version)
if [ -z "$version" ] || [ "${debian_version%-*}" != "$version" ]; then
    echo "FAIL: CMakeLists.txt says version '$version', debian/changelog '$debian_version': add a changelog entry"
    exit 1
fi
deb="kavro_${debian_version}_amd64.deb"
zip="kavro-$version-win32.zip"

rm -rf "$out"
# A tracked file whose time changed but not its bytes (an editor's save, a checkout) leaves
# git's index with a stale time for it; the release must still be made.
touch "$KAVRO_SOURCE_DIR/README.md"
if ! "$KAVRO_SOURCE_DIR/scripts/release.sh" --work-tree --output "$out" >"$work/release.log" 2>&1; then
    echo "FAIL: scripts/release.sh failed:"
    tail -20 "$work/release.log"
    exit 1
fi

[ "$(cd "$out" && ls | sort | tr '\n' ' ')" = "SHA256SUMS $zip $deb " ] ||
    fail "the release folder holds [$(cd "$out" && ls | tr '\n' ' ')], not $deb, $zip and SHA256SUMS"
[ -f "$out/$deb" ] && [ -f "$out/$zip" ] || { echo "$failures failure(s)"; exit 1; }

# The sums name both files by their plain names, so sha256sum -c works in the folder.
[ "$(awk '{print $2}' "$out/SHA256SUMS" | sort | tr '\n' ' ')" = "$zip $deb " ] ||
    fail "SHA256SUMS covers [$(awk '{print $2}' "$out/SHA256SUMS" | tr '\n' ' ')]"
(cd "$out" && sha256sum --check --strict --quiet SHA256SUMS) >"$work/sums.log" 2>&1 ||
    fail "SHA256SUMS does not match: $(head -3 "$work/sums.log")"

# --- the Debian package ------------------------------------------------------------------
# Every tag lintian shows by default is an error or a warning here; none may be left.
lintian --fail-on error,warning "$out/$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^[EW]:' "$work/lintian.log" | head -5)"
grep -E '^[EW]:' "$work/lintian.log" && fail "lintian reports the tags above"

field() { dpkg-deb -f "$out/$deb" "$1"; }
[ "$(field Package) $(field Version) $(field Architecture) $(field Section)" = "kavro $debian_version amd64 games" ] ||
    fail "the control fields say: $(field Package) $(field Version) $(field Architecture) $(field Section)"
# The libraries the program links, found by dpkg-shlibdeps, and nothing else.
depends=$(field Depends)
case "$depends" in
*libsdl2-2.0-0*) ;;
*) fail "Depends '$depends' lacks SDL" ;;
esac

# The files it installs (folders aside): the game where Debian puts games, and the rest
# of what cmake --install lays out for the desktop, plus Debian's own documents.
dpkg-deb -c "$out/$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|' | sort >"$work/files"
sort >"$work/files.want" <<EOF
/usr/games/kavro
/usr/games/kavro-solve
/usr/share/applications/io.github.kavro.Kavro.desktop
/usr/share/doc/kavro/changelog.Debian.gz
/usr/share/doc/kavro/FONTS-LICENCE.gz
/usr/share/doc/kavro/copyright
/usr/share/icons/hicolor/128x128/apps/kavro.png
/usr/share/icons/hicolor/256x256/apps/kavro.png
/usr/share/icons/hicolor/32x32/apps/kavro.png
/usr/share/icons/hicolor/48x48/apps/kavro.png
/usr/share/icons/hicolor/64x64/apps/kavro.png
/usr/share/lintian/overrides/kavro
/usr/share/man/man6/kavro.6.gz
/usr/share/man/man6/kavro-solve.6.gz
/usr/share/metainfo/io.github.kavro.Kavro.metainfo.xml
EOF
diff "$work/files.want" "$work/files" >"$work/files.diff" ||
    fail "the package's files differ from those expected (< missing, > extra): $(grep '^[<>]' "$work/files.diff" | tr '\n' ' ')"

mkdir "$work/deb"
dpkg-deb -x "$out/$deb" "$work/deb"
[ "$("$work/deb/usr/games/kavro" --version 2>&1)" = "kavro $version" ] ||
    fail "the packaged program says '$("$work/deb/usr/games/kavro" --version 2>&1)', not 'kavro $version'"

# The fonts built into the program are the ones debian/copyright names: each carries the
# notice of the font file it was rendered from.
for notice in "Digitized data copyright (c) 2010 Google Corporation" "Copyright (c) 2012 Red Hat, Inc."; do
    grep -qF "$notice" "$work/deb/usr/games/kavro" || fail "the program carries no font notice '$notice'"
    grep -qF "$notice" "$work/deb/usr/share/doc/kavro/copyright" || fail "debian/copyright lacks '$notice'"
done
for face in "Liberation Sans" "Liberation Mono"; do
    grep -qF "Rendered from $face" "$work/deb/usr/games/kavro" || fail "the program's fonts are not rendered from $face"
done
grep -qF Bitstream "$work/deb/usr/games/kavro" &&
    fail "the program carries fonts under the Bitstream licence, which debian/copyright does not state"

# --- the Windows zip ---------------------------------------------------------------------
unzip -tq "$out/$zip" >"$work/unzip.log" 2>&1 || fail "the zip is damaged: $(head -3 "$work/unzip.log")"
[ "$(unzip -Z1 "$out/$zip" | sort | tr '\n' ' ')" = "README.txt kavro.exe " ] ||
    fail "the zip holds [$(unzip -Z1 "$out/$zip" | tr '\n' ' ')], not kavro.exe and README.txt alone"
mkdir "$work/zip"
unzip -q "$out/$zip" -d "$work/zip" 2>/dev/null
if [ -f "$work/zip/kavro.exe" ]; then
    KAVRO_WINDOWS_EXE="$work/zip/kavro.exe" bash "$KAVRO_SOURCE_DIR/tests/shell/windows_program.sh" >"$work/exe.log" 2>&1 ||
        fail "the zip's kavro.exe: $(tail -3 "$work/exe.log")"
fi
text="$work/zip/README.txt"
if [ -f "$text" ]; then
    # Notepad's line ends on every line, the release's version, and both files named.
    [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "README.txt has lines without CRLF"
    head -1 "$text" | grep -q "^Kavro $version for Windows"$'\r$' || fail "README.txt begins '$(head -1 "$text")'"
    grep -q '@[A-Z]*@' "$text" && fail "README.txt keeps a placeholder: $(grep -o '@[A-Z]*@' "$text" | head -1)"
    for file in KavroSco.dat KavroPrf.dat; do
        grep -q "$file" "$text" || fail "README.txt does not say where $file is kept"
    done
fi

finish_test "release: $deb (lintian clean, depends on $depends), $zip (kavro.exe, README.txt), SHA256SUMS"
