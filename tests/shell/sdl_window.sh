#!/bin/bash
# The program in real windows on an X server (Xvfb): what the server shows must be, pixel
# for pixel, what the headless runner draws for the same input, at scale 1 and 2; clicks
# and keys sent through the server must land where they are aimed; a dialog is a window
# of its own over the main one; pixels lost under another window come back; Alt+F4 ends
# the program with status 0; without --scale the scale follows the screen's density.
#
# Both programs run on the same fixed clock, so they deal the same cards: the headless
# runner through --epoch, kavro through the test's fixed clock preloaded into it
# (tests/support/fixed_clock.c; the program itself has no such switch).
#
# Needs the Debian packages xvfb, x11-apps (xwd), x11-utils (xwininfo, xprop), xdotool
# and imagemagick.
set -u
source "$(dirname "$0")/../support/x_server.sh"
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO:?KAVRO must name the kavro program}"
: "${KAVRO_HEADLESS:?KAVRO_HEADLESS must name the headless runner}"
: "${KAVRO_FIXED_CLOCK_LIB:?KAVRO_FIXED_CLOCK_LIB must name the fixed clock library}"

EPOCH=1000000
# fixed_clock SECONDS: the environment that fixes kavro's clock. The sanitizers' runtime
# must not insist on coming first: the preloaded clock uses none of it.
fixed_clock() {
    echo "LD_PRELOAD=$KAVRO_FIXED_CLOCK_LIB${LD_PRELOAD:+:$LD_PRELOAD}" "KAVRO_FIXED_CLOCK=$1" \
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}
# The stock's middle, in the main window's client coordinates.
STOCK_X=164
STOCK_Y=249

XWD=/usr/bin/xwd
CONVERT=/usr/bin/convert
COMPARE=/usr/bin/compare
IDENTIFY=/usr/bin/identify
for tool in /usr/bin/Xvfb "$XWD" "$CONVERT" "$COMPARE" "$IDENTIFY" /usr/bin/xdotool /usr/bin/xwininfo /usr/bin/xprop; do
    if [ ! -x "$tool" ]; then
        echo "FAIL: $tool is missing (install xvfb x11-apps x11-utils xdotool imagemagick)"
        exit 1
    fi
done

start_test_work
stop_at_end kavroPid coverPid xvfbPid

# --- the X server, on a display number it picks itself --------------------------------
# A screen of twice the usual density, and no backing store: what is covered is lost.
start_x_server "$work" -screen 0 1280x1024x24 -dpi 192 -bs
unset WAYLAND_DISPLAY SDL_VIDEODRIVER KAVRO_SCALE

# --- helpers ---------------------------------------------------------------------------
size_of() { "$IDENTIFY" -format '%w %h' "$1"; }

# pixels_differing A B: the number of differing pixels, or "size" when the sizes differ.
pixels_differing() {
    if [ "$(size_of "$1")" != "$(size_of "$2")" ]; then
        echo size
        return
    fi
    "$COMPARE" -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# capture WINDOW FILE: the window's pixels as the X server holds them.
capture() { "$XWD" -id "$1" -silent 2>/dev/null | "$CONVERT" xwd:- "png:$2" 2>/dev/null; }

# kavro_window NAME: kavro's X window of that exact title, once it is mapped.
kavro_window() { wait_until --while "$kavroPid" visible_window_named "$1" "$kavroPid"; }

# headless NAME COMMANDS...: runs the headless program on a fresh directory with the
# given script lines; its last command should be a shot into NAME.png.
headless() {
    local name=$1
    shift
    mkdir -p "$work/headless-$name"
    (cd "$work/headless-$name" && printf '%s\n' "$@" | "$KAVRO_HEADLESS" --epoch "$EPOCH" >log 2>&1)
    cp "$work/headless-$name/$name.png" "$work/$name.expected.png" 2>/dev/null ||
        fail "headless $name: no picture ($(tail -2 "$work/headless-$name/log"))"
}

# client_shows WINDOW NAME WIDTH HEIGHT: whether the bottom WIDTH x HEIGHT of the window
# equals NAME.want.png now; sets diff to the pixels that differ.
client_shows() {
    local got="$work/$2.got.png" cw ch
    capture "$1" "$work/$2.window.png" || return 1
    read -r cw ch < <(size_of "$work/$2.window.png")
    "$CONVERT" "$work/$2.window.png" -crop "${3}x${4}+0+$((ch - $4))" +repage "$got"
    diff=$(pixels_differing "$got" "$work/$2.want.png")
    [ "$diff" = 0 ]
}

# expect_client WINDOW SCALE NAME: waits until the client area of WINDOW (the bottom of
# the native window, below the menu bar) equals NAME.expected.png enlarged SCALE times.
expect_client() {
    local window=$1 scale=$2 name=$3
    local expected="$work/$name.expected.png" want="$work/$name.want.png" got="$work/$name.got.png"
    "$CONVERT" "$expected" -sample "$((scale * 100))%" "$want"
    read -r ww wh < <(size_of "$want")
    diff=none
    wait_until --while "$kavroPid" client_shows "$window" "$name" "$ww" "$wh" && return 0
    fail "$name: the window differs from the headless picture in $diff pixels (kept in $name.*.png)"
    mkdir -p "${KAVRO_BINARY_DIR:-/tmp}/sdl_window_failures"
    cp "$work/$name".*.png "${KAVRO_BINARY_DIR:-/tmp}/sdl_window_failures/" 2>/dev/null
    return 1
}

# popup_windows: how many windows of the server are shown without a window manager's care
# (override-redirect), as pop-up menus are.
popup_windows() {
    local n=0 id
    for id in $(/usr/bin/xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        /usr/bin/xwininfo -id "$id" | grep -q 'Override Redirect State: yes' &&
            /usr/bin/xwininfo -id "$id" | grep -q 'Map State: IsViewable' && n=$((n + 1))
    done
    echo "$n"
}

# menu_height WINDOW SCALE NAME: native rows above the client area (the menu bar).
menu_height() {
    local ch wh
    ch=$(size_of "$work/$3.window.png" | cut -d' ' -f2)
    wh=$(size_of "$work/$3.expected.png" | cut -d' ' -f2)
    echo $(((ch - wh * $2) / $2))
}

# click_client WINDOW SCALE MENU X Y: a left click at client point (X, Y), sent through
# the X server into the middle of the enlarged pixel.
click_client() {
    local s=$2
    /usr/bin/xdotool mousemove --window "$1" $(($4 * s + s / 2)) $((($5 + $3) * s + s / 2)) click 1
}

# --- the headless pictures -------------------------------------------------------------
headless dealt "shot dealt.png"
headless drawn "click $STOCK_X $STOCK_Y" "shot drawn.png"
headless scores "click $STOCK_X $STOCK_Y" "key alt+o" "key down" "key enter" "shot scores.png"
headless back "click $STOCK_X $STOCK_Y" "key alt+o" "key down" "key enter" "key escape" "shot back.png"
headless optionmenu "click $STOCK_X $STOCK_Y" "key alt+o" "shot optionmenu.png"

# --- one run of kavro per scale --------------------------------------------------------
for scale in 1 2; do
    run="$work/run$scale"
    mkdir -p "$run"
    (cd "$run" && exec env $(fixed_clock "$EPOCH") "$KAVRO" --scale "$scale" >stdout 2>stderr) &
    kavroPid=$!

    if ! main=$(kavro_window Kavro); then
        fail "scale $scale: no window named Kavro appeared ($(head -2 "$run/stderr"))"
        break
    fi
    read -r mw mh < <(/usr/bin/xdotool getwindowgeometry "$main" | awk '/Geometry/ {sub("x", " ", $2); print $2}')
    [ "$mw $mh" = "$((391 * scale)) $((315 * scale))" ] ||
        fail "scale $scale: main window is ${mw}x$mh, expected $((391 * scale))x$((315 * scale))"

    expect_client "$main" "$scale" dealt || true
    menu=$(menu_height "$main" "$scale" dealt)
    [ "$menu" = 19 ] || fail "scale $scale: $menu rows above the client area, expected the 19-pixel menu bar"

    # Another game with other cards, in a window over this one, then gone: the server
    # asks for the lost pixels and they come back.
    if [ "$scale" = 1 ]; then
        mkdir -p "$work/cover"
        (cd "$work/cover" && exec env $(fixed_clock $((EPOCH + 1))) "$KAVRO" --scale 2 >/dev/null 2>&1) &
        coverPid=$!
        # The covered window must really have lost its pixels, or this proves nothing: the
        # other window is mapped and drawn once the main window's picture differs.
        covered() {
            capture "$main" "$work/covered.png" || return 1
            read -r cw ch < <(size_of "$work/covered.png")
            read -r ew eh < <(size_of "$work/dealt.expected.png")
            "$CONVERT" "$work/covered.png" -crop "${ew}x${eh}+0+$((ch - eh))" +repage "$work/covered.client.png"
            [ "$(pixels_differing "$work/covered.client.png" "$work/dealt.expected.png")" != 0 ]
        }
        wait_until --while "$coverPid" covered || fail "the covering window did not cover the main window"
        cp "$work/dealt.expected.png" "$work/uncovered.expected.png"
        kill "$coverPid"
        wait "$coverPid" 2>/dev/null
        coverPid=
        expect_client "$main" 1 uncovered || true
        # The other program took the keyboard with it; without a window manager to hand
        # it back, do what one would.
        /usr/bin/xdotool windowfocus "$main" 2>/dev/null
    fi

    # A click on the stock, through the server, turns its top card exactly as headless.
    cp "$work/drawn.expected.png" "$work/drawn$scale.expected.png"
    click_client "$main" "$scale" "$menu" "$STOCK_X" "$STOCK_Y"
    expect_client "$main" "$scale" "drawn$scale" || true

    # The Option menu hangs below its title as a pop-up window of its own, in front of the
    # main window and without a frame: the screen there shows the runner's picture of it.
    /usr/bin/xdotool mousemove --window "$main" 5 5 key alt+o
    cp "$work/optionmenu.expected.png" "$work/optionmenu$scale.expected.png"
    expect_client "$main" "$scale" "optionmenu$scale" || true
    [ "$(popup_windows)" = 1 ] || fail "scale $scale: $(popup_windows) pop-up windows shown for the open menu, expected 1"
    /usr/bin/xdotool key Escape Escape
    expect_client "$main" "$scale" "drawn$scale" || true
    [ "$(popup_windows)" = 0 ] || fail "scale $scale: the menu's pop-up window is still shown after Escape"

    # The keyboard opens the Low Scores dialog: a native window of its own, owned by the
    # main window and lying over it.
    /usr/bin/xdotool mousemove --window "$main" 5 5 key alt+o Down Return
    if dialog=$(kavro_window "Low Scores"); then
        cp "$work/scores.expected.png" "$work/scores$scale.expected.png"
        expect_client "$dialog" "$scale" "scores$scale" || true
        owner=$(/usr/bin/xprop -id "$dialog" WM_TRANSIENT_FOR | awk '{print $NF}')
        [ "$((owner))" = "$((main))" ] || fail "scale $scale: the dialog is transient for $owner, not the main window $main"
        read -r mx my < <(/usr/bin/xdotool getwindowgeometry "$main" | awk '/Position/ {sub(",", " ", $2); print $2}')
        read -r dx dy < <(/usr/bin/xdotool getwindowgeometry "$dialog" | awk '/Position/ {sub(",", " ", $2); print $2}')
        if [ "$dx" -lt "$mx" ] || [ "$dy" -lt "$my" ] || [ "$dx" -ge $((mx + mw)) ] || [ "$dy" -ge $((my + mh)) ]; then
            fail "scale $scale: the dialog at $dx,$dy is not over the main window at $mx,$my (${mw}x$mh)"
        fi
        # Escape closes it; the main window shows the table again.
        /usr/bin/xdotool mousemove --window "$dialog" 5 5 key Escape
        cp "$work/back.expected.png" "$work/back$scale.expected.png"
        expect_client "$main" "$scale" "back$scale" || true
        /usr/bin/xdotool search --all --onlyvisible --pid "$kavroPid" --name '^Low Scores$' >/dev/null 2>&1 &&
            fail "scale $scale: the dialog's window is still shown after Escape"
    else
        fail "scale $scale: no dialog window named 'Low Scores' appeared"
    fi

    # Alt+F4 on the main window ends the program normally.
    /usr/bin/xdotool mousemove --window "$main" 5 5 key alt+F4
    status=timeout
    if ends_by_itself "$kavroPid"; then
        wait "$kavroPid"
        status=$?
    fi
    [ "$status" = 0 ] || fail "scale $scale: after Alt+F4 the program's status is $status, expected 0"
    [ "$status" = timeout ] || kavroPid=
    [ -s "$run/stderr" ] && fail "scale $scale: kavro wrote to stderr: $(head -3 "$run/stderr")"
    [ -n "$kavroPid" ] && kill "$kavroPid" 2>/dev/null && wait "$kavroPid" 2>/dev/null
    kavroPid=
done

# --- the scale chosen without --scale --------------------------------------------------
# auto_scale EXPECTED ENV...: the main window's size shows the scale kavro chose.
auto_scale() {
    local expected=$1
    shift
    mkdir -p "$work/auto"
    (cd "$work/auto" && exec env "$@" "$KAVRO" >/dev/null 2>&1) &
    kavroPid=$!
    if main=$(kavro_window Kavro); then
        read -r mw mh < <(/usr/bin/xdotool getwindowgeometry "$main" | awk '/Geometry/ {sub("x", " ", $2); print $2}')
        [ "$mw $mh" = "$((391 * expected)) $((315 * expected))" ] ||
            fail "automatic scale ($*): main window is ${mw}x$mh, expected scale $expected"
    else
        fail "automatic scale ($*): no window named Kavro appeared"
    fi
    kill "$kavroPid" 2>/dev/null
    wait "$kavroPid" 2>/dev/null
    kavroPid=
}
auto_scale 2 $(fixed_clock "$EPOCH")  # 192 dots per inch
auto_scale 3 KAVRO_SCALE=3

finish_test "real window: every picture equals the headless one, at scales 1 and 2"
