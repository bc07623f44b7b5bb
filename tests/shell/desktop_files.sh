#!/bin/bash
# What `cmake --install` puts beside the program for the desktop: installed into a fresh
# prefix, the menu entry, the AppStream data and the manual page pass their validators,
# point at each other and at the program, and say the same version and options as it does.
#
# Needs the Debian packages desktop-file-utils, appstream, groff-base and imagemagick.
set -u
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO_BINARY_DIR:?KAVRO_BINARY_DIR must name the build folder}"

APP_ID=io.github.kavro.Kavro
ICON_SIZES="32 48 64 128 256"

for tool in /usr/bin/desktop-file-validate /usr/bin/appstreamcli /usr/bin/groff /usr/bin/identify; do
    if [ ! -x "$tool" ]; then
        echo "FAIL: $tool is missing (install desktop-file-utils appstream groff-base imagemagick)"
        exit 1
    fi
done

start_test_work
prefix="$work/prefix"


if ! cmake --install "$KAVRO_BINARY_DIR" --prefix "$prefix" >"$work/install.log" 2>&1; then
    echo "FAIL: cmake --install: $(tail -3 "$work/install.log")"
    exit 1
fi

kavro="$prefix/bin/kavro"
entry="$prefix/share/applications/$APP_ID.desktop"
metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
manual="$prefix/share/man/man6/kavro.6"

[ -x "$kavro" ] || fail "no program at bin/kavro"
for file in "$entry" "$metainfo" "$manual"; do
    [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
[ "$failures" -eq 0 ] || exit 1

# --- the validators ----------------------------------------------------------------------
desktop-file-validate "$entry" >"$work/dfv.log" 2>&1 || fail "desktop-file-validate: $(head -5 "$work/dfv.log")"
# No network here: the validator checks the data alone, and the tree check ties the
# metainfo to the desktop entry it names.
appstreamcli validate --no-net --strict "$metainfo" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate: $(grep -E '^ *[EWI]:' "$work/as.log" | head -5)"
appstreamcli validate-tree --no-net --strict "$prefix" >"$work/astree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(grep -E '^ *[EWI]:' "$work/astree.log" | head -5)"

# --- the desktop entry -------------------------------------------------------------------
key() { sed -n "s/^$1=//p" "$entry" | head -1; }
for category in Game CardGame; do
    case ";$(key Categories);" in
    *";$category;"*) ;;
    *) fail "Categories '$(key Categories)' lacks $category" ;;
    esac
done
[ "$(key Terminal)" = false ] || fail "Terminal is '$(key Terminal)'"
# The Exec line starts the installed program, in the user's data folder.
read -r -a exec <<<"$(key Exec)"
[ "${exec[0]:-}" = kavro ] || fail "Exec starts '${exec[0]:-}', not kavro"
[ -x "$prefix/bin/${exec[0]:-none}" ] || fail "Exec's program is not in the prefix's bin/"
printf '%s\n' "${exec[@]:1}" | grep -qx -- --xdg-data || fail "Exec '$(key Exec)' lacks --xdg-data"
# The window's class is the program's name, so the desktop matches the window to this entry.
[ "$(key StartupWMClass)" = kavro ] || fail "StartupWMClass is '$(key StartupWMClass)', not kavro"

# --- the icon in the hicolor theme, one PNG of the right size per folder -----------------
icon=$(key Icon)
[ -n "$icon" ] || fail "no Icon key"
for size in $ICON_SIZES; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x$size icon named '$icon'"
        continue
    fi
    got=$(identify -format '%m %w %h %A' "$png" 2>/dev/null)
    case "$got" in
    "PNG $size $size "[Bb]lend | "PNG $size $size "[Tt]rue) ;;
    *) fail "icon ${size}x$size is '$got', not a ${size}x$size PNG with transparency" ;;
    esac
    # The corners are the desktop's; the middle is the picture.
    corner=$(identify -format '%[fx:p{0,0}.a]' "$png" 2>/dev/null)
    middle=$(identify -format "%[fx:p{$((size / 2)),$((size / 2))}.a]" "$png" 2>/dev/null)
    [ "$corner" = 0 ] || fail "icon ${size}x$size: the corner is not transparent (alpha $corner)"
    [ "$middle" = 1 ] || fail "icon ${size}x$size: the middle is not opaque (alpha $middle)"
done
# The entry's icon has no extension or path: the theme finds it by name.
case "$icon" in */* | *.png | *.svg | *.xpm) fail "Icon '$icon' names a file, not a theme icon" ;; esac

# --- the AppStream data agrees with the entry and the program ----------------------------
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "metainfo's id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $APP_ID.desktop"
grep -q "<binary>kavro</binary>" "$metainfo" || fail "metainfo does not provide the binary kavro"
for category in Game CardGame; do
    grep -q "<category>$category</category>" "$metainfo" || fail "metainfo lacks the category $category"
done
grep -q '<content_rating type="oars-1' "$metainfo" || fail "metainfo has no content rating"

version=$("$kavro" --version 2>/dev/null | sed -n 's/^kavro //p')
[ -n "$version" ] || fail "kavro --version printed no version"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the newest release in metainfo is '$release', the program is '$version'"

# --- the manual page ---------------------------------------------------------------------
# groff's warnings on: a malformed page shows them; a clean one prints nothing.
LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$manual" >"$work/groff.log" 2>&1
[ -s "$work/groff.log" ] && fail "groff warns about the manual page: $(head -3 "$work/groff.log")"
sed -n '1p' "$manual" | grep -q '^\.TH KAVRO 6 .*"kavro '"$version"'"' ||
    fail "the manual page's title line does not say section 6 and version $version: $(head -1 "$manual")"
LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -P -cbou "$manual" 2>/dev/null >"$work/manual.txt"
# Every option the program's help lists is in the manual, and the other way round.
"$kavro" --help 2>/dev/null | grep -oE '^ +--[a-z-]+' | tr -d ' ' | sort -u >"$work/help.options"
grep -oE '^ +--[a-z-]+' "$work/manual.txt" | tr -d ' ' | sort -u >"$work/manual.options"
[ -s "$work/help.options" ] || fail "kavro --help lists no options"
if ! diff "$work/help.options" "$work/manual.options" >"$work/options.diff"; then
    fail "options in --help (<) and in the manual (>) differ: $(grep '^[<>]' "$work/options.diff" | tr '\n' ' ')"
fi
grep -q 'XDG_DATA_HOME' "$work/manual.txt" || fail "the manual does not tell where --xdg-data keeps the files"

finish_test "desktop files: installed, valid, and consistent with the program"
