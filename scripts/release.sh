#!/usr/bin/env bash
# Makes the two downloads from a clean copy of the tree, so that nothing of a
# developer's build folders or stray files gets into them:
#   dist/kavro_VERSION-1_amd64.deb   the Debian package (dpkg-buildpackage, checked by lintian)
#   dist/kavro-VERSION-win32.zip     the 32-bit kavro.exe and a text on where it keeps its files
#   dist/SHA256SUMS                  over both
# The version is the project's VERSION in CMakeLists.txt; debian/changelog must agree.
#
# Usage: scripts/release.sh [--work-tree] [--output DIR]
#   --work-tree   build the tracked files as they are now, committed or not (for tests);
#                 without it the tree must have no uncommitted change and HEAD is built
#   --output DIR  put the files in DIR instead of dist/
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

out="$root/dist"
work_tree=no
while [ $# -gt 0 ]; do
    case "$1" in
    --work-tree) work_tree=yes ;;
    --output)
        [ $# -ge 2 ] || { echo "release: --output needs a folder" >&2; exit 2; }
        out="$2"
        shift
        ;;
    *) echo "release: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

die() { echo "release: $*" >&2; exit 1; }
# Any other step that fails names itself, so a failure never ends the release in silence.
trap 'status=$?; echo "release: line $LINENO: \"$BASH_COMMAND\" failed (status $status)" >&2' ERR

scripts/setup.sh

version=$(sed -n 's/^project(kavro VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || die "no project VERSION in CMakeLists.txt"
debian_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "${debian_version%-*}" = "$version" ] ||
    die "debian/changelog is at $debian_version, CMakeLists.txt at $version: add a changelog entry"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The commit to build: HEAD, or with --work-tree a snapshot of the tracked files that
# leaves the index, the work tree and the stash as they are. The snapshot is written
# through a copy of the index: `git stash create` exits 1 without a word when a file's
# time changed but not its bytes, which stopped the release after any touch.
if [ "$work_tree" = yes ]; then
    index="$tmp/index"
    cp "$(git rev-parse --git-path index)" "$index" 2>/dev/null || die "cannot copy git's index"
    GIT_INDEX_FILE="$index" git add --update 2>"$tmp/git.log" ||
        { cat "$tmp/git.log" >&2; die "git could not take the tracked files"; }
    tree=$(GIT_INDEX_FILE="$index" git write-tree 2>"$tmp/git.log") ||
        { cat "$tmp/git.log" >&2; die "git could not write the tracked files' tree"; }
    if [ "$tree" = "$(git rev-parse 'HEAD^{tree}')" ]; then
        rev=HEAD
    else
        # (A snapshot is a commit: it needs a name, though it never goes on a branch.)
        rev=$(git -c user.name=release -c user.email=release@localhost \
            commit-tree -p HEAD -m "release: work tree" "$tree" 2>"$tmp/git.log") ||
            { cat "$tmp/git.log" >&2; die "git could not make the work tree's snapshot"; }
    fi
else
    [ -z "$(git status --porcelain --untracked-files=no)" ] ||
        die "the tree has uncommitted changes: commit them first (or use --work-tree)"
    rev=HEAD
fi
# The one date every file of both downloads carries: the commit's.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$rev")
export SOURCE_DATE_EPOCH

src="$tmp/kavro-$version"
git archive --prefix="kavro-$version/" "$rev" | tar -x -C "$tmp"

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

# --- the Debian package ------------------------------------------------------------------
# Binary only, unsigned; the files land beside the source folder, inside $tmp. No debug
# symbols package: players install the game alone.
deb="kavro_${debian_version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
echo "release: building $deb"
if ! (cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs noddebs" dpkg-buildpackage -us -uc -b) \
    >"$tmp/deb.log" 2>&1; then
    tail -30 "$tmp/deb.log" >&2
    die "dpkg-buildpackage failed"
fi
# Lintian as the distribution runs it; an error or a warning stops the release.
if ! lintian --fail-on error,warning "$tmp/$deb" >"$tmp/lintian.log" 2>&1; then
    cat "$tmp/lintian.log" >&2
    die "lintian reports errors or warnings"
fi

# --- the Windows download ----------------------------------------------------------------
# The pictures come from the package's own Linux build, which made them from the same tree.
art="$src/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/resources/art"
[ -f "$art/card_0.bmp" ] || die "the package build left no pictures in $art"
zip="kavro-$version-win32.zip"
echo "release: building $zip"
if ! { cmake -S "$src" -B "$tmp/build-win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKAVRO_ART_DIR="$art" -DKAVRO_TESTS=OFF -DKAVRO_BENCH=OFF &&
    cmake --build "$tmp/build-win" -j "$jobs"; } >"$tmp/win.log" 2>&1; then
    tail -30 "$tmp/win.log" >&2
    die "the Windows build failed"
fi
mkdir "$tmp/zip"
cp "$tmp/build-win/kavro.exe" "$tmp/zip/kavro.exe"
# The text as Notepad shows it best: CRLF line ends.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$src/release/windows/README.txt" >"$tmp/zip/README.txt"
# Zip keeps local times: fixed to the commit's date in UTC, without extra attributes, so
# that the same commit makes the same archive.
touch -d "@$SOURCE_DATE_EPOCH" "$tmp/zip/kavro.exe" "$tmp/zip/README.txt"
(cd "$tmp/zip" && TZ=UTC zip -X -q "$tmp/$zip" kavro.exe README.txt)

# --- into the output folder --------------------------------------------------------------
mkdir -p "$out"
cp "$tmp/$deb" "$tmp/$zip" "$out/"
(cd "$out" && sha256sum "$deb" "$zip" >SHA256SUMS)

echo "release: kavro $version from $(git rev-parse --short "$rev")$([ "$rev" = HEAD ] || echo ' (work tree)') in $out:"
(cd "$out" && ls -l "$deb" "$zip" SHA256SUMS | awk '{printf "  %-32s %9d bytes\n", $NF, $5}')
echo "  package depends on: $(dpkg-deb -f "$out/$deb" Depends)"
