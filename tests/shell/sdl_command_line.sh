#!/bin/bash
# The real-screen program's command line and its start without a screen: what it prints,
# where, and with which exit status. Needs no X server.
set -u
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO:?KAVRO must name the kavro program}"

start_test_work
cd "$work" || exit 1


# run NAME ARGS...: runs kavro without a screen, keeps stdout, stderr and the status.
run() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u KAVRO_SCALE "$KAVRO" "$@" \
        >"$name.out" 2>"$name.err" </dev/null
    echo $? >"$name.status"
}

# expect NAME STATUS STDOUT_LINES STDERR_LINES
expect() {
    local name=$1 status=$2 outLines=$3 errLines=$4
    local got
    got=$(cat "$name.status")
    [ "$got" = "$status" ] || fail "$name: exit status $got, expected $status"
    got=$(wc -l <"$name.out")
    [ "$got" = "$outLines" ] || fail "$name: $got lines on stdout, expected $outLines: $(head -3 "$name.out")"
    got=$(wc -l <"$name.err")
    [ "$got" = "$errLines" ] || fail "$name: $got lines on stderr, expected $errLines: $(head -3 "$name.err")"
}

run help --help
expect help 0 "$(wc -l <help.out)" 0
grep -q '^Usage: kavro ' help.out || fail "help: no usage line: $(head -1 help.out)"
grep -q -- '--scale N' help.out || fail "help: --scale is not described"

run version --version
expect version 0 1 0
[ "$(cat version.out)" = "kavro 1.0.0" ] || fail "version: printed '$(cat version.out)'"

# Help and version come first, whatever follows them.
run helpfirst --help --bogus
expect helpfirst 0 "$(wc -l <helpfirst.out)" 0

run unknown --bogus
expect unknown 2 0 1
[ "$(cat unknown.err)" = "kavro: unknown option '--bogus'. Try 'kavro --help'." ] ||
    fail "unknown: printed '$(cat unknown.err)'"

run stray somefile
expect stray 2 0 1
grep -q "Try 'kavro --help'\.\$" stray.err || fail "stray: printed '$(cat stray.err)'"

for bad in 0 9 x 2x -1 ""; do
    run "scale_$bad" --scale "$bad"
    expect "scale_$bad" 2 0 1
done
run scale_missing --scale
expect scale_missing 2 0 1

# A good scale gets past the options to the missing screen.
for good in "--scale 1" "--scale=8"; do
    # shellcheck disable=SC2086
    run scale_good $good
    expect scale_good 1 0 1
done

run nodisplay
expect nodisplay 1 0 1
grep -q '^kavro: no display found' nodisplay.err || fail "nodisplay: printed '$(cat nodisplay.err)'"

# A display that is named but not there.
DISPLAY=:249 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$KAVRO" >dead.out 2>dead.err </dev/null
echo $? >dead.status
expect dead 1 0 1
grep -q "^kavro: no display found.*:249" dead.err || fail "dead display: printed '$(cat dead.err)'"

# No data file is written by a program that never started.
[ -z "$(ls -- *.dat 2>/dev/null)" ] || fail "data files written: $(ls -- *.dat)"

finish_test "command line: all cases passed"
