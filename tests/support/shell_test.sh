# Sourced by the shell tests: the one way to count a failure and the one way to wait.
#
# A wait ends as soon as what it waits for has happened; its limit only stops a test whose
# program hangs. A slow or loaded machine therefore makes a test slower, never failing, and
# KAVRO_TEST_PATIENCE (seconds, 120 by default) sets the limit.

failures=0
# fail MESSAGE: one failure, counted; the test ends with `finish_test`.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# finish_test SUMMARY: status 1 with the count if anything failed, else the summary line.
finish_test() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "$1"
}

patience=${KAVRO_TEST_PATIENCE:-120}

# wait_until [--for SECONDS] [--while PID] COMMAND...: runs COMMAND every tenth of a second
# until it succeeds. Status 1 once the patience (or SECONDS) has passed, or at once when
# process PID has ended, since then nothing can change any more.
wait_until() {
    local limit=$patience pid=
    while :; do
        case "$1" in
        --for) limit=$2; shift 2 ;;
        --while) pid=$2; shift 2 ;;
        *) break ;;
        esac
    done
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# start_test_work: $work, a fresh folder of the test's own, removed with everything in it
# however the test ends (its end, a failure's exit, Ctrl+C). Before the folder goes, the
# test's at_test_end runs if it defines one, then the processes of stop_at_end are stopped.
_stop_vars=()
start_test_work() {
    work=$(mktemp -d)
    trap _end_test EXIT
    trap 'exit 130' INT TERM
}
_end_test() {
    declare -F at_test_end >/dev/null && at_test_end
    local name
    for name in "${_stop_vars[@]}"; do stop_process "${!name:-}"; done
    rm -rf "$work"
}

# stop_at_end VARIABLE...: at the end, stops the process whose id each variable then holds
# (none while it is empty), in the order given.
stop_at_end() {
    local name
    for name in "$@"; do
        _stop_vars+=("$name")
        [ -n "${!name+set}" ] || printf -v "$name" '%s' ""
    done
}

# stop_process PID: ends that process, if any, and reaps it when it is the test's child.
stop_process() { [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null; }

# process_ended PID: true once the process is gone or a zombie nobody has reaped yet.
process_ended() {
    [ -e "/proc/$1" ] || return 0
    [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = Z ]
}
# ends_by_itself PID: waits for the process to end by itself; false when it does not.
ends_by_itself() { wait_until process_ended "$1"; }

# fail_now MESSAGE: a failure after which the test cannot go on.
fail_now() {
    fail "$@"
    exit 1
}
