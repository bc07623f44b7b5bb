# Sourced by the shell tests that need a real X server.
# start_x_server WORK [Xvfb options...]: starts Xvfb on a display number it picks itself,
# its files in WORK; sets xvfbPid (the caller's clean-up stops it) and exports DISPLAY.
# A server that does not start ends the test with a FAIL line and status 1.
start_x_server() {
    local work=$1
    shift
    /usr/bin/Xvfb -displayfd 9 "$@" -nolisten tcp -noreset 9>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    for _ in $(seq 100); do
        [ -s "$work/displayfd" ] && break
        kill -0 "$xvfbPid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/displayfd" ]; then
        echo "FAIL: Xvfb did not start: $(tail -3 "$work/xvfb.log")"
        exit 1
    fi
    export DISPLAY=":$(head -1 "$work/displayfd")"
}

# window_named NAME [PID]: the id of the visible window of that exact title (of process PID
# when given), once it is mapped. Waits with wait_until (tests/support/shell_test.sh), so a
# loaded machine only makes it slower; status 1 once the patience has passed.
window_named() { wait_until visible_window_named "$@"; }
visible_window_named() {
    local id
    id=$(/usr/bin/xdotool search --all --onlyvisible ${2:+--pid "$2"} --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && echo "$id"
}
