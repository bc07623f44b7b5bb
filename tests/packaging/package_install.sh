#!/bin/bash
# The Debian package as a player gets it: installed on this machine with apt-get, its menu
# entry started with gio on an X server (Xvfb) by a player (not root) runs the installed
# game with --xdg-data, whose window appears and whose scores, after a game played to its
# end, are in the player's data folder; `man kavro` shows the page; and `apt-get purge`
# leaves none of the package's files behind. The machine is restored (the package
# purged) however the test ends.
#
# It changes the machine, so it runs only when asked (below), needs root (or sudo without a
# password) and runs one at a time on a machine (a lock); a kavro package installed by
# someone else is left alone and the test is skipped, saying so. Needs the package from the
# release test and the Debian packages xvfb, x11-utils (xprop), xdotool, libglib2.0-bin
# (gio) and man-db.
set -u
source "$(dirname "$0")/../support/x_server.sh"
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO_BINARY_DIR:?KAVRO_BINARY_DIR must name the build folder}"
: "${KAVRO_FIXED_CLOCK_LIB:?KAVRO_FIXED_CLOCK_LIB must name the fixed clock library}"

SKIP=77
# A developer's test run leaves the machine as it was: only CI (which sets CI=true) or a
# developer who asks for it with KAVRO_TEST_INSTALL=1 installs the package.
if [ "${CI:-}" != true ] && [ "${KAVRO_TEST_INSTALL:-}" != 1 ]; then
    echo "SKIP: installs the kavro package system-wide; run with KAVRO_TEST_INSTALL=1 to test it (CI=true does)"
    exit $SKIP
fi
APP_ID=io.github.kavro.Kavro
# A deal whose stock, turned card by card, ends the game with the whole pyramid left:
# 24 clicks make a score of 28, which enters an empty table. The game deals from the
# calendar clock, fixed for it by a preloaded library (tests/support/fixed_clock.c).
EPOCH=1000000
STOCK_X=164
STOCK_Y=$((249 + 19))
NAME=Packager

deb=$(ls "$KAVRO_BINARY_DIR"/release/kavro_*_amd64.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
    echo "FAIL: no package in $KAVRO_BINARY_DIR/release (the release test makes it)"
    exit 1
fi
for tool in /usr/bin/Xvfb /usr/bin/xdotool /usr/bin/xprop /usr/bin/gio /usr/bin/man /usr/bin/apt-get /usr/bin/flock; do
    if [ ! -x "$tool" ]; then
        echo "FAIL: $tool is missing (install xvfb x11-utils xdotool libglib2.0-bin man-db)"
        exit 1
    fi
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "SKIP: installing a package needs root or sudo without a password"
        exit $SKIP
    fi
    as_root=(sudo -n)
fi
apt() {
    # Through env: sudo drops a variable set before it.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -q "$@"
}
installed() { dpkg-query -W -f='${Status}' kavro 2>/dev/null | grep -q ' installed$'; }
known() { [ -n "$(dpkg-query -W -f='${Status}' kavro 2>/dev/null | grep -v '^unknown ok not-installed$')" ]; }

# One test on the machine at a time: another build's suite may be running this test too.
exec 8>/tmp/kavro-package-test.lock
flock 8
# Written before installing and removed after the purge: a package found installed with
# this mark is a test's own, left by a run that was killed, and is purged; without it,
# the package belongs to whoever installed it.
mark=/var/tmp/kavro-package-test.installed

start_test_work
stop_at_end kavroPid xvfbPid
# However the test ends, the machine gets the package purged.
at_test_end() {
    stop_process "$kavroPid"
    if [ -e "$mark" ]; then
        known && apt purge kavro >"$work/cleanup.log" 2>&1
        if known; then
            echo "FAIL: the package could not be purged afterwards: $(tail -3 "$work/cleanup.log")"
        else
            "${as_root[@]}" rm -f "$mark"
        fi
    fi
}


if known; then
    if [ -e "$mark" ]; then
        echo "a killed run left the package installed: purging it first"
        apt purge kavro >"$work/leftover.log" 2>&1 || { echo "FAIL: $(tail -3 "$work/leftover.log")"; exit 1; }
        "${as_root[@]}" rm -f "$mark"
    else
        echo "SKIP: kavro $(dpkg-query -W -f='${Version}' kavro) is installed on this machine, not by this test;" \
            "the test would replace and purge it (apt-get purge kavro first to run it)"
        exit $SKIP
    fi
fi

# --- what is there before: the package's own paths and every name with kavro in it ------
# (A name search over the whole system would see other work on the machine; these are
# where a package's files and dpkg's records of it go.)
dpkg-deb -c "$deb" | awk '{print $NF}' | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^\.\?$' | sort >"$work/paths"
snapshot() {
    while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/paths"
    find /usr /etc /var/lib /var/cache -xdev -iname '*kavro*' 2>/dev/null
}
snapshot | sort -u >"$work/before"

"${as_root[@]}" touch "$mark"
if ! apt install "$deb" >"$work/install.log" 2>&1; then
    echo "FAIL: apt-get install $deb: $(tail -3 "$work/install.log")"
    exit 1
fi
installed || { echo "FAIL: after apt-get install, dpkg says kavro is not installed"; exit 1; }
entry=/usr/share/applications/$APP_ID.desktop
[ -x /usr/games/kavro ] || fail "no /usr/games/kavro after installing"
[ -f "$entry" ] || fail "no menu entry $entry after installing"

# --- the menu entry, started as the player's desktop starts it ---------------------------
start_x_server "$work" -screen 0 1024x768x24 -dpi 96

# A player's session: not root (as root, the user nobody plays), the search path a Debian
# login gives (with /usr/games, which root's lacks), a home of the test's own and no
# XDG_DATA_HOME, so the default folder is used.
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
user_path=${user_path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}
mkdir -p "$work/home" "$work/cwd"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 711 "$work"
    chown nobody:nogroup "$work/home" "$work/cwd"
fi
# The player must be able to read the clock library, or the loader drops it without a word
# and the game deals from the real clock: a build folder may sit in one only root can enter
# (a checkout made by mktemp -d).
cp "$KAVRO_FIXED_CLOCK_LIB" "$work/fixed_clock.so"
chmod 644 "$work/fixed_clock.so"
data="$work/home/.local/share/kavro"
player_env=("${as_player[@]}" env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u KAVRO_SCALE -u XDG_DATA_HOME
    PATH="$user_path" HOME="$work/home"
    LD_PRELOAD="$work/fixed_clock.so${LD_PRELOAD:+:$LD_PRELOAD}" KAVRO_FIXED_CLOCK="$EPOCH")


(cd "$work/cwd" && "${player_env[@]}" /usr/bin/gio launch "$entry" >"$work/gio.log" 2>&1) ||
    fail "gio launch failed: $(head -3 "$work/gio.log")"
if main=$(window_named Kavro); then
    kavroPid=$(/usr/bin/xprop -id "$main" _NET_WM_PID | awk '{print $NF}')
    [ "$(readlink "/proc/$kavroPid/exe")" = /usr/games/kavro ] ||
        fail "the window belongs to $(readlink "/proc/$kavroPid/exe"), not /usr/games/kavro"
    [ "$(tr '\0' ' ' <"/proc/$kavroPid/cmdline")" = "kavro --xdg-data " ] ||
        fail "the entry started '$(tr '\0' ' ' <"/proc/$kavroPid/cmdline")'"
    [ "$(readlink "/proc/$kavroPid/cwd")" = "$data" ] ||
        fail "the game runs in $(readlink "/proc/$kavroPid/cwd"), not the data folder $data"
    [ "$(stat -c %u "/proc/$kavroPid")" = "$(stat -c %u "$work/home")" ] ||
        fail "the game runs as user $(stat -c %u "/proc/$kavroPid"), not the player $(stat -c %u "$work/home")"

    # The stock turned to its end closes the game; the score enters the table under a name.
    /usr/bin/xdotool mousemove --window "$main" "$STOCK_X" "$STOCK_Y" click --repeat 24 --delay 50 1
    if prompt=$(window_named 'Low Score!!!'); then
        /usr/bin/xdotool mousemove --window "$prompt" 10 10 type --delay 20 "$NAME"
        /usr/bin/xdotool key Return
        if table=$(window_named 'Low Scores'); then
            [ "$(head -c ${#NAME} "$data/KavroSco.dat" 2>/dev/null)" = "$NAME" ] ||
                fail "the score file in the data folder does not begin with $NAME: $(od -An -c -N16 "$data/KavroSco.dat" 2>&1 | head -1)"
            /usr/bin/xdotool mousemove --window "$table" 10 10 key Return
        else
            fail "no Low Scores table after the name was entered"
        fi
    else
        fail "no name prompt after the stock was turned to its end"
    fi
    [ -z "$(ls -A "$work/cwd")" ] || fail "files in the launcher's current directory: $(ls -A "$work/cwd")"

    /usr/bin/xdotool mousemove --window "$main" 5 5 key alt+F4
    if ends_by_itself "$kavroPid"; then kavroPid=; else fail "the game did not end on Alt+F4"; fi
else
    fail "no window named Kavro appeared after launching the installed menu entry: $(head -3 "$work/gio.log")"
fi

# --- the manual page, as man finds it for a player ---------------------------------------
# As the player too: root's man would keep a formatted copy in man-db's cache, which the
# purge does not (and need not) remove; a player's man cannot write there.
player_man=("${as_player[@]}" env HOME="$work/home" MANWIDTH=80 MANPAGER=cat man)
[ "$("${player_man[@]}" -w kavro 2>/dev/null)" = /usr/share/man/man6/kavro.6.gz ] ||
    fail "man -w kavro finds '$("${player_man[@]}" -w kavro 2>&1)', not /usr/share/man/man6/kavro.6.gz"
"${player_man[@]}" kavro >"$work/man.txt" 2>"$work/man.err"
grep -q 'kavro - a patience card game' "$work/man.txt" ||
    fail "man kavro does not show the page: $(head -3 "$work/man.txt" "$work/man.err")"

# --- purged: nothing of the package is left ----------------------------------------------
if apt purge kavro >"$work/purge.log" 2>&1; then
    known && fail "dpkg still knows kavro after the purge: $(dpkg-query -W -f='${Status}' kavro)"
    "${as_root[@]}" rm -f "$mark"
    snapshot | sort -u >"$work/after"
    diff "$work/before" "$work/after" >"$work/left.diff" ||
        fail "after the purge the files differ from before (< gone, > left behind): $(grep '^[<>]' "$work/left.diff" | tr '\n' ' ')"
else
    fail "apt-get purge kavro: $(tail -3 "$work/purge.log")"
fi

finish_test "package: installed, started from its menu entry with scores in $data, man page shown, purged without a trace"
