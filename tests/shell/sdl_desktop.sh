#!/bin/bash
# The program on a desktop (Xvfb, with and without the openbox window manager): the main
# window is transient for no other window; Xft.dpi and GDK_SCALE choose the scale; a
# full-screen request shows the table centred at the largest whole scale on a plain
# surround, clicks land on the pixel, and leaving it restores the window; the name field
# copies to and pastes from the desktop's clipboard.
#
# Needs the Debian packages xvfb, x11-apps (xwd), x11-utils (xprop), xdotool, imagemagick,
# openbox, wmctrl and xclip.
set -u
source "$(dirname "$0")/../support/x_server.sh"
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO:?KAVRO must name the kavro program}"
: "${KAVRO_HEADLESS:?KAVRO_HEADLESS must name the headless runner}"
: "${KAVRO_FIXED_CLOCK_LIB:?KAVRO_FIXED_CLOCK_LIB must name the fixed clock library}"

EPOCH=826033530 # a deal whose 24 draws end the game with nothing played
STOCK_X=150
STOCK_Y=225
CONVERT=/usr/bin/convert
for tool in /usr/bin/Xvfb /usr/bin/xwd "$CONVERT" /usr/bin/compare /usr/bin/identify /usr/bin/xdotool /usr/bin/xprop \
    /usr/bin/openbox /usr/bin/wmctrl /usr/bin/xclip; do
    if [ ! -x "$tool" ]; then
        echo "FAIL: $tool is missing (install xvfb x11-apps x11-utils xdotool imagemagick openbox wmctrl xclip)"
        exit 1
    fi
done

start_test_work
stop_at_end kavroPid clipPid wmPid xvfbPid

# A screen on which the window fits twice only beyond two thirds of it: scale 1 unless
# the desktop asks for more.
start_x_server "$work" -screen 0 1024x768x24 -dpi 96
unset WAYLAND_DISPLAY SDL_VIDEODRIVER KAVRO_SCALE GDK_SCALE

size_of() { /usr/bin/identify -format '%w %h' "$1"; }
pixels_differing() {
    [ "$(size_of "$1")" = "$(size_of "$2")" ] || { echo size; return; }
    /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
geometry() { /usr/bin/xdotool getwindowgeometry "$1" | awk '/Geometry/ {sub("x", " ", $2); print $2}'; }

# start [ENV...] -- ARGS...: kavro in a fresh directory; its main window's id in $main.
start() {
    local envs=()
    while [ "$1" != -- ]; do envs+=("$1"); shift; done
    shift
    rm -rf "$work/run" && mkdir -p "$work/run"
    # The same fixed clock as the headless runner's, so both deal the same cards (see
    # sdl_window.sh); the sanitizers' runtime need not come first for it.
    (cd "$work/run" && exec env LD_PRELOAD="$KAVRO_FIXED_CLOCK_LIB${LD_PRELOAD:+:$LD_PRELOAD}" \
        KAVRO_FIXED_CLOCK="$EPOCH" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "${envs[@]}" "$KAVRO" "$@" >stdout 2>stderr) &
    kavroPid=$!
    main=$(kavro_window Kavro) ||
        { fail "no window named Kavro appeared ($*)$(kill -0 "$kavroPid" 2>/dev/null || echo ': kavro ended')"; return 1; }
}
# kavro_window NAME [SECONDS]: the id of kavro's visible window of that name, once it is
# mapped; at once status 1 should kavro end first.
kavro_window() {
    wait_until --for "${2:-$patience}" --while "$kavroPid" visible_window_named "$1" "$kavroPid"
}
finish() { stop_process "$kavroPid"; kavroPid=; }

# scores_size: the Low Scores dialog's size, opened from the menu and closed again.
scores_size() {
    /usr/bin/xdotool mousemove --window "$main" 5 5 key --delay 50 alt+o Down Return
    local dialog
    dialog=$(kavro_window 'Low Scores') || { echo none; return; }
    geometry "$dialog"
    /usr/bin/xdotool key Escape
    wait_until --while "$kavroPid" not visible_window_named 'Low Scores' "$kavroPid" || true
}
not() { ! "$@" >/dev/null; }

# wait_size WINDOW W H: the window reaches that size.
wait_size() { wait_until --while "$kavroPid" has_size "$@"; }
has_size() { [ "$(geometry "$1")" = "$2 $3" ]; }

# expect_area WINDOW NAME SCALE X Y: the window's pixels from (X, Y) on equal the headless
# NAME picture enlarged SCALE times.
expect_area() {
    local want="$work/$2.want.png" got="$work/$2.got.png" diff=none
    "$CONVERT" "$work/$2.expected.png" -sample "$(($3 * 100))%" "$want"
    read -r ww wh < <(size_of "$want")
    shows_area() {
        /usr/bin/xwd -id "$1" -silent 2>/dev/null | "$CONVERT" xwd:- "png:$work/$2.window.png" 2>/dev/null || return 1
        "$CONVERT" "$work/$2.window.png" -crop "${ww}x${wh}+$4+$5" +repage "$got"
        diff=$(pixels_differing "$got" "$want")
        [ "$diff" = 0 ]
    }
    wait_until --while "$kavroPid" shows_area "$@" && return 0
    fail "$2: the window differs from the headless picture in $diff pixels"
    return 1
}
headless() {
    local name=$1
    shift
    mkdir -p "$work/headless-$name"
    (cd "$work/headless-$name" && printf '%s\n' "$@" | "$KAVRO_HEADLESS" --epoch "$EPOCH" >log 2>&1)
    cp "$work/headless-$name/$name.png" "$work/$name.expected.png" 2>/dev/null || fail "headless $name: no picture"
}
# clipboard_holds TEXT: the desktop's clipboard holds TEXT (what it holds stays in $copied).
clipboard_holds() {
    copied=$(/usr/bin/xclip -o -selection clipboard 2>/dev/null)
    [ "$copied" = "$1" ]
}
transient_for() { /usr/bin/xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*' | head -1; }

headless dealt "shot dealt.png"
headless drawn "click $STOCK_X $STOCK_Y" "shot drawn.png"

# --- no window manager: SDL alone would mark the window transient for the root ---------
if start -- ; then
    [ -z "$(transient_for "$main")" ] || fail "without a window manager the main window is transient for $(transient_for "$main")"
    [ "$(geometry "$main")" = "391 315" ] || fail "on 1024x768 at 96 dpi the window is $(geometry "$main"), expected scale 1"
fi
finish

# --- the desktop's scale ---------------------------------------------------------------
/usr/bin/xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\nXft.antialias:\t1\n')"
if start -- ; then
    [ "$(geometry "$main")" = "782 630" ] || fail "with Xft.dpi 192 the window is $(geometry "$main"), expected scale 2"
fi
finish
/usr/bin/xprop -root -remove RESOURCE_MANAGER
if start GDK_SCALE=2 -- ; then
    [ "$(geometry "$main")" = "782 630" ] || fail "with GDK_SCALE=2 the window is $(geometry "$main"), expected scale 2"
fi
finish

# --- a window manager ------------------------------------------------------------------
/usr/bin/openbox >"$work/openbox.log" 2>&1 &
wmPid=$!
wm_ready() { /usr/bin/xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until --while "$wmPid" wm_ready || fail "openbox did not take the screen: $(tail -3 "$work/openbox.log")"

if start -- --scale 1; then
    [ -z "$(transient_for "$main")" ] || fail "the main window is transient for $(transient_for "$main")"
    expect_area "$main" dealt 1 0 19 || true

    # Full screen: 1024x768 holds the 391x315 window twice, centred.
    /usr/bin/wmctrl -i -r "$main" -b add,fullscreen
    if wait_size "$main" 1024 768; then
        x0=$(((1024 - 782) / 2))
        y0=$(((768 - 630) / 2))
        expect_area "$main" dealt 2 "$x0" $((y0 + 19 * 2)) || true
        /usr/bin/xwd -id "$main" -silent | "$CONVERT" xwd:- -crop 1x1+5+5 -format '%[hex:u.p]' info:- >"$work/surround" 2>/dev/null
        [ "$(cut -c1-6 "$work/surround")" = 202020 ] || fail "the surround is #$(cat "$work/surround"), expected #202020"
        # A click on the stock, aimed at the middle of its enlarged pixel.
        /usr/bin/xdotool mousemove --window "$main" $((x0 + STOCK_X * 2 + 1)) $((y0 + (19 + STOCK_Y) * 2 + 1)) click 1
        expect_area "$main" drawn 2 "$x0" $((y0 + 19 * 2)) || true
        # A dialog opened meanwhile matches the table's scale.
        read -r fw fh < <(scores_size)
    else
        fail "full screen: the window is $(geometry "$main"), expected 1024x768"
    fi
    /usr/bin/wmctrl -i -r "$main" -b remove,fullscreen
    wait_size "$main" 391 315 || fail "after full screen the window is $(geometry "$main"), expected 391x315"
    expect_area "$main" drawn 1 0 19 || true
    read -r ww wh < <(scores_size)
    [ "${fw:-0} ${fh:-0}" = "$((ww * 2)) $((wh * 2))" ] ||
        fail "in full screen the Low Scores dialog is ${fw:-?}x${fh:-?}, not twice its ${ww}x$wh"

    # The rest of the stock ends the game; the name prompt copies and pastes through the
    # desktop's clipboard.
    for _ in $(seq 23); do
        /usr/bin/xdotool mousemove --window "$main" "$STOCK_X" $((19 + STOCK_Y)) click 1
        sleep 0.05
    done
    # On a loaded machine the window manager may still be settling the window after full
    # screen when the first of these clicks comes; a few more, once the prompt is late,
    # only reach a disabled owner if it is already open.
    for _ in 1 2 3; do
        kavro_window 'Low Score!!!' 5 >/dev/null && break
        /usr/bin/xdotool mousemove --window "$main" "$STOCK_X" $((19 + STOCK_Y)) click 1
    done
    if prompt=$(kavro_window 'Low Score!!!'); then
        [ "$(transient_for "$prompt")" = "$(printf '0x%x' "$main")" ] ||
            fail "the name prompt is transient for $(transient_for "$prompt"), not the main window"
        /usr/bin/xdotool type --delay 50 Ann
        /usr/bin/xdotool key --delay 50 ctrl+a ctrl+c
        wait_until --while "$kavroPid" clipboard_holds Ann ||
            fail "Ctrl+C put '$copied' on the desktop's clipboard, expected 'Ann'"
        printf 'Bob Lee\nsecond line' | /usr/bin/xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
        clipPid=$!
        wait_until --while "$clipPid" clipboard_holds $'Bob Lee\nsecond line' ||
            fail "xclip did not take the desktop's clipboard"
        /usr/bin/xdotool key --delay 50 ctrl+v Return
        if kavro_window 'Low Scores' >/dev/null; then
            name=$(head -c 34 "$work/run/KavroSco.dat" | tr -d '\0')
            [ "$name" = "Bob Lee" ] || fail "Ctrl+V from the desktop's clipboard stored '$name', expected 'Bob Lee'"
        else
            fail "the Low Scores list did not follow the name prompt"
        fi
    else
        fail "no name prompt after the stock ran out"
    fi
fi
finish

finish_test "desktop: no transient main window, the desktop's scale, full screen and the clipboard"
