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
