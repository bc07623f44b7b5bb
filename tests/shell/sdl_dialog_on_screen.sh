#!/bin/bash
# A dialog kept on the screen on the desktop: on a 1920 x 1080 screen at scale 2, with the
# main window low on it, How to Play (opened at the main window's client area) would reach
# past the bottom; it is moved up onto the screen, by as little as needed, and keeps its
# place across.
#
# Needs the Debian packages xvfb and xdotool.
set -u
source "$(dirname "$0")/../support/x_server.sh"
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO:?KAVRO must name the kavro program}"
for tool in /usr/bin/Xvfb /usr/bin/xdotool; do
    [ -x "$tool" ] || { echo "FAIL: $tool is missing (install xvfb xdotool)"; exit 1; }
done

start_test_work
stop_at_end kavroPid xvfbPid
# No window manager: the windows stand where the program puts them, and the usable screen
# is the whole screen.
start_x_server "$work" -screen 0 1920x1080x24 -dpi 96
unset WAYLAND_DISPLAY SDL_VIDEODRIVER KAVRO_SCALE GDK_SCALE

# geometry WINDOW: x y width height on the screen.
geometry() {
    /usr/bin/xdotool getwindowgeometry "$1" |
        awk '/Position/ {sub(",", " ", $2); p = $2} /Geometry/ {sub("x", " ", $2); print p, $2}'
}
at() { [ "$(geometry "$1" | cut -d' ' -f1-2)" = "$2 $3" ]; }

mkdir -p "$work/run"
(cd "$work/run" && exec "$KAVRO" --scale 2 >stdout 2>stderr) &
kavroPid=$!
main=$(wait_until --while "$kavroPid" visible_window_named Kavro "$kavroPid") || { fail "no window named Kavro appeared"; finish_test; }
# The main window 600 rows down: its client area starts some 680 rows down, and How to
# Play at scale 2 is taller than the 400 rows left below it.
/usr/bin/xdotool windowmove "$main" 100 600
wait_until --while "$kavroPid" at "$main" 100 600 || fail "the main window did not move ($(geometry "$main"))"
/usr/bin/xdotool mousemove --window "$main" 5 5 key --delay 50 alt+h Return
dialog=$(wait_until --while "$kavroPid" visible_window_named 'How to Play Kavro' "$kavroPid") || fail "How to Play did not open"
if [ -n "${dialog:-}" ]; then
    read -r x y w h < <(geometry "$dialog")
    [ "$((y + h))" -le 1080 ] && [ "$((x + w))" -le 1920 ] ||
        fail "How to Play ($w x $h at $x,$y) reaches past the 1920 x 1080 screen"
    # As little as needed: its frame's bottom (3 pixels at scale 2) on the screen's last row.
    [ "$((y + h + 6))" -ge 1074 ] || fail "How to Play ($w x $h at $x,$y) moved further up than needed"
    [ "$h" -gt 400 ] || fail "How to Play is $h rows tall, not taller than the room below the main window"
    /usr/bin/xdotool key Escape
fi
stop_process "$kavroPid"
kavroPid=
finish_test "dialog on screen: How to Play at scale 2 moved up onto a 1920 x 1080 screen"
