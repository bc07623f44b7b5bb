#!/bin/bash
# The installed game started as the desktop starts it: installed into a fresh prefix, its
# desktop entry launched with gio on an X server (Xvfb) of 192 dots per inch, the installed
# program runs in the XDG data folder, shows the window doubled from the screen's density
# with every layer pixel a crisp 2 x 2 square, carries its icon, takes clicks where they
# are aimed to the pixel (and in a dialog at its doubled place), keeps its files in the data
# folder, and ends on Alt+F4. A second start with --scale 1 shows that the option wins over
# the density.
#
# Needs the Debian packages xvfb, x11-apps (xwd), x11-utils (xprop), xdotool, imagemagick
# and libglib2.0-bin (gio).
set -u
source "$(dirname "$0")/../support/x_server.sh"
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO_BINARY_DIR:?KAVRO_BINARY_DIR must name the build folder}"
: "${KAVRO_HEADLESS:?KAVRO_HEADLESS must name the headless runner}"
: "${KAVRO_FIXED_CLOCK_LIB:?KAVRO_FIXED_CLOCK_LIB must name the fixed clock library}"

APP_ID=io.github.kavro.Kavro
EPOCH=1000000
# The stock's top-left corner and middle row in client coordinates, and the menu bar's
# height: the main window's client area starts that far below the native window's top.
STOCK_LEFT=140
STOCK_ROW=249
MENU=19

for tool in /usr/bin/Xvfb /usr/bin/xwd /usr/bin/convert /usr/bin/compare /usr/bin/identify \
    /usr/bin/xdotool /usr/bin/xprop /usr/bin/gio; do
    if [ ! -x "$tool" ]; then
        echo "FAIL: $tool is missing (install xvfb x11-apps x11-utils xdotool imagemagick libglib2.0-bin)"
        exit 1
    fi
done

start_test_work
stop_at_end kavroPid xvfbPid

# --- a fresh prefix ----------------------------------------------------------------------
prefix="$work/prefix"
if ! cmake --install "$KAVRO_BINARY_DIR" --prefix "$prefix" >"$work/install.log" 2>&1; then
    echo "FAIL: cmake --install: $(tail -3 "$work/install.log")"
    exit 1
fi
entry="$prefix/share/applications/$APP_ID.desktop"
icon32="$prefix/share/icons/hicolor/32x32/apps/$(sed -n 's/^Icon=//p' "$entry").png"

# --- the X server, at twice the usual density --------------------------------------------
start_x_server "$work" -screen 0 1280x1024x24 -dpi 192

# The desktop's environment: the prefix's programs on PATH, a home and data folder of the
# test's own, and a current directory the game must not write to.
mkdir -p "$work/home" "$work/cwd"
desktop_env=(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u KAVRO_SCALE -u XDG_DATA_HOME
    PATH="$prefix/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/data"
    # the headless runner's deal: a fixed clock preloaded (tests/support/fixed_clock.c)
    LD_PRELOAD="$KAVRO_FIXED_CLOCK_LIB${LD_PRELOAD:+:$LD_PRELOAD}" KAVRO_FIXED_CLOCK="$EPOCH"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
data="$work/data/kavro"

# --- helpers -----------------------------------------------------------------------------
size_of() { /usr/bin/identify -format '%w %h' "$1"; }
capture() { /usr/bin/xwd -id "$1" -silent 2>/dev/null | /usr/bin/convert xwd:- "png:$2" 2>/dev/null; }
differing() { /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

main_window() { window_named Kavro; }
not_shown() { ! visible_window_named "$1" >/dev/null; }
geometry_of() { /usr/bin/xdotool getwindowgeometry "$1" | awk '/Geometry/ {sub("x", " ", $2); print $2}'; }

# --- started from the menu entry ---------------------------------------------------------
(cd "$work/cwd" && "${desktop_env[@]}" /usr/bin/gio launch "$entry" >"$work/gio.log" 2>&1) ||
    fail "gio launch failed: $(head -3 "$work/gio.log")"
if ! main=$(main_window); then
    fail "no window named Kavro appeared after launching the desktop entry"
    exit 1
fi
kavroPid=$(/usr/bin/xprop -id "$main" _NET_WM_PID | awk '{print $NF}')
[ "$(readlink "/proc/$kavroPid/exe")" = "$prefix/bin/kavro" ] ||
    fail "the window belongs to $(readlink "/proc/$kavroPid/exe"), not the installed program"
[ "$(readlink "/proc/$kavroPid/cwd")" = "$data" ] ||
    fail "the program runs in $(readlink "/proc/$kavroPid/cwd"), not the data folder $data"
[ "$(stat -c %a "$data" 2>/dev/null)" = 700 ] || fail "the data folder has mode $(stat -c %a "$data" 2>/dev/null)"

# The window's class names the program, as the entry's StartupWMClass says.
/usr/bin/xprop -id "$main" WM_CLASS | grep -q '"kavro", "kavro"' ||
    fail "WM_CLASS is $(/usr/bin/xprop -id "$main" WM_CLASS)"

# Doubled from the density alone: the entry's command line has no --scale.
read -r mw mh < <(geometry_of "$main")
[ "$mw $mh" = "782 630" ] || fail "the window is ${mw}x$mh at 192 dpi, expected 782x630 (scale 2)"

# The icon: the desktop's 32-pixel icon, pixel for pixel, transparent where it is.
# normalized: one ARGB number a line, every clear pixel written as 0.
/usr/bin/xprop -id "$main" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr ',' '\n' |
    tr -d ' ' >"$work/wmicon.txt"
if [ "$(sed -n '1p;2p' "$work/wmicon.txt" | tr '\n' ' ')" != "32 32 " ]; then
    fail "the window's icon is $(sed -n '1p;2p' "$work/wmicon.txt" | tr '\n' 'x') pixels, not 32x32: $(head -c 100 "$work/wmicon.txt")"
else
    tail -n +3 "$work/wmicon.txt" | awk '{ printf "%.0f\n", ($1 < 16777216 ? 0 : $1) }' >"$work/wmicon.argb"
    /usr/bin/convert "$icon32" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{ printf "%.0f\n", ($4 == 0 ? 0 : $4 * 16777216 + $1 * 65536 + $2 * 256 + $3) }' >"$work/desktop.argb"
    cmp -s "$work/wmicon.argb" "$work/desktop.argb" ||
        fail "the window's icon differs from the installed 32x32 icon in $(paste "$work/wmicon.argb" "$work/desktop.argb" | awk '$1 != $2' | wc -l) pixels"
    grep -qx 0 "$work/wmicon.argb" || fail "the window's icon has no transparent pixel"
fi

# Crisp: every layer pixel is a uniform 2 x 2 square, the menu bar included.
capture "$main" "$work/dealt.png"
/usr/bin/convert "$work/dealt.png" -sample 50% -sample 200% "$work/dealt.blocks.png"
[ "$(differing "$work/dealt.png" "$work/dealt.blocks.png")" = 0 ] ||
    fail "the doubled window is not made of 2x2 squares (blurred or shifted)"

# Clicks to the pixel: the native pixel just left of the stock misses it, the first native
# pixel of the stock turns a card. The window then equals the headless picture of exactly
# one turned card, doubled, so a miss that had turned a card too would show.
row=$(((STOCK_ROW + MENU) * 2))
/usr/bin/xdotool mousemove --window "$main" $((STOCK_LEFT * 2 - 1)) "$row" click 1
/usr/bin/xdotool mousemove --window "$main" $((STOCK_LEFT * 2)) "$row" click 1
mkdir -p "$work/headless"
(cd "$work/headless" && printf 'click %s %s\nshot drawn.png\n' "$((STOCK_LEFT + 24))" "$STOCK_ROW" |
    "$KAVRO_HEADLESS" --epoch "$EPOCH" >log 2>&1)
if [ -f "$work/headless/drawn.png" ]; then
    /usr/bin/convert "$work/headless/drawn.png" -sample 200% "$work/drawn.want.png"
    read -r ww wh < <(size_of "$work/drawn.want.png")
    diff=none
    drawn_shown() {
        capture "$main" "$work/drawn.window.png"
        /usr/bin/convert "$work/drawn.window.png" -gravity south -crop "${ww}x${wh}+0+0" +repage "$work/drawn.got.png"
        diff=$(differing "$work/drawn.got.png" "$work/drawn.want.png")
        [ "$diff" = 0 ]
    }
    wait_until drawn_shown
    [ "$diff" = 0 ] || fail "after a miss and a hit on the stock's edge the window differs from one turned card in $diff pixels"
else
    fail "the headless runner made no picture: $(tail -2 "$work/headless/log")"
fi

# Its files go to the data folder: Ctrl+S switches "Show Playable Cards" off and saves it.
/usr/bin/xdotool mousemove --window "$main" 5 5 key ctrl+s
prefs_saved() { [ "$(stat -c %s "$data/KavroPrf.dat" 2>/dev/null)" = 104 ]; }
wait_until prefs_saved
[ "$(stat -c %s "$data/KavroPrf.dat" 2>/dev/null)" = 104 ] || fail "no 104-byte preferences file in the data folder"
[ "$(od -An -tu4 -N4 "$data/KavroPrf.dat" 2>/dev/null | tr -d ' ')" = 0 ] ||
    fail "the saved option is not off: $(od -An -tx1 -N4 "$data/KavroPrf.dat")"
[ -z "$(ls -A "$work/cwd")" ] || fail "files in the launcher's current directory: $(ls -A "$work/cwd")"
# (The home folder may gain the font library's cache, but no data file.)
stray=$(find "$work" -name 'Kavro*.dat' ! -path "$data/*" ! -path "$work/headless/*")
[ -z "$stray" ] || fail "data files outside the data folder: $stray"

# A dialog follows the scale too: the Low Scores dialog's OK button, clicked at its doubled
# place, closes it. The button's middle lies at the same fraction of the dialog whatever the
# font: (220, 117) of its 253 x 126 dialog units.
/usr/bin/xdotool mousemove --window "$main" 5 5 key alt+o Down Return
if dialog=$(window_named "Low Scores"); then
    read -r dw dh < <(geometry_of "$dialog")
    /usr/bin/xdotool mousemove --window "$dialog" $((dw * 220 / 253)) $((dh * 117 / 126)) click 1
    wait_until not_shown 'Low Scores'
    /usr/bin/xdotool search --all --onlyvisible --name '^Low Scores$' >/dev/null 2>&1 &&
        fail "a click on the doubled dialog's OK button did not close it"
else
    fail "no Low Scores dialog appeared"
fi

/usr/bin/xdotool mousemove --window "$main" 5 5 key alt+F4
if ends_by_itself "$kavroPid"; then kavroPid=; else fail "the program did not end on Alt+F4"; fi

# --- --scale wins over the density --------------------------------------------------------
[ -n "$kavroPid" ] && kill "$kavroPid" 2>/dev/null
(cd "$work/cwd" && exec "${desktop_env[@]}" kavro --xdg-data --scale 1 >"$work/scale1.out" 2>&1) &
kavroPid=$!
if main=$(main_window); then
    read -r mw mh < <(geometry_of "$main")
    [ "$mw $mh" = "391 315" ] || fail "with --scale 1 the window is ${mw}x$mh, expected 391x315"
    /usr/bin/xdotool mousemove --window "$main" 5 5 key alt+F4
    if ends_by_itself "$kavroPid"; then
        wait "$kavroPid"
        status=$?
        [ "$status" = 0 ] || fail "--scale 1: status $status after Alt+F4"
        kavroPid=
    else
        fail "--scale 1: the program did not end on Alt+F4"
    fi
else
    fail "--scale 1: no window appeared: $(head -2 "$work/scale1.out")"
fi

# --- a data folder that cannot be made: one line, status 1, on a real screen too ---------
touch "$work/notafolder"
(cd "$work/cwd" && "${desktop_env[@]}" XDG_DATA_HOME="$work/notafolder" kavro --xdg-data \
    >"$work/blocked.out" 2>"$work/blocked.err" </dev/null)
status=$?
[ "$status" = 1 ] || fail "blocked data folder: status $status, expected 1"
[ "$(cat "$work/blocked.err")" = "kavro: cannot create the data folder $work/notafolder/kavro: Not a directory" ] ||
    fail "blocked data folder: said '$(head -3 "$work/blocked.err")'"
[ -s "$work/blocked.out" ] && fail "blocked data folder: wrote to stdout"

if [ "$failures" -ne 0 ]; then
    mkdir -p "$KAVRO_BINARY_DIR/desktop_launch_failures"
    cp "$work"/*.png "$KAVRO_BINARY_DIR/desktop_launch_failures/" 2>/dev/null
    echo "$failures failure(s)"
    exit 1
fi
echo "desktop launch: started from its entry in the data folder, doubled crisply, icon and clicks right"
