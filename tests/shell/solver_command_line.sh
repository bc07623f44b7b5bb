#!/usr/bin/env bash
# kavro-solve's command line: help and version, each wrong input with its one line and
# status 2; the README's way of spreading a study over hosts with GNU parallel; and
# `--deal`, which starts the game with a numbered deal but leaves the clock real.
set -u
source "$(dirname "$0")/../support/shell_test.sh"
: "${KAVRO_SOLVE:?}" "${KAVRO_HEADLESS:?}" "${KAVRO:?}"

start_test_work
cd "$work" || exit 1


# expect_error "ARGS" "MESSAGE" [INPUT]: status 2, nothing on stdout, exactly MESSAGE on stderr.
expect_error() {
    local args=$1 message=$2 input=${3:-}
    # shellcheck disable=SC2086
    printf '%s' "$input" | "$KAVRO_SOLVE" $args >out 2>err
    local status=$?
    [ "$status" = 2 ] || fail "kavro-solve $args: status $status, expected 2"
    [ -s out ] && fail "kavro-solve $args: printed on stdout: $(head -2 out)"
    [ "$(cat err)" = "kavro-solve: $message" ] || fail "kavro-solve $args: said '$(cat err)', expected 'kavro-solve: $message'"
}

"$KAVRO_SOLVE" --help >out 2>err || fail "--help: status $?"
grep -q '^Usage: kavro-solve ' out || fail "--help: no usage line"
[ -s err ] && fail "--help wrote to stderr"
[ "$("$KAVRO_SOLVE" --version)" = "kavro-solve 1.0.0" ] || fail "--version: $("$KAVRO_SOLVE" --version)"

expect_error "" "nothing to solve: give SECONDS, --state, --range, --merge or --atlas (try 'kavro-solve --help')"
expect_error "--bogus" "unknown option '--bogus' (try 'kavro-solve --help')"
expect_error "17x" "'17x' is not a second (a whole number from 0 to 4294967295)"
expect_error "-5" "'-5' is not a second (a whole number from 0 to 4294967295)"
expect_error "1 +2" "'+2' is not a second (a whole number from 0 to 4294967295)"
expect_error "4294967296" "'4294967296' is beyond 32 bits (seconds run from 0 to 4294967295)"
expect_error "99999999999999999999999" "'99999999999999999999999' is beyond 32 bits (seconds run from 0 to 4294967295)"
expect_error "--range 20 10" "range backwards: 20 comes after 10"
expect_error "--range 0 4294967296" "'4294967296' is beyond 32 bits (seconds run from 0 to 4294967295)"
expect_error "--range 5" "option '--range' needs FROM and TO"
expect_error "--range 1 2 --jobs 0" "'0' is not a number of jobs (a whole number from 1 to 1024)"
expect_error "--jobs 2 17" "--jobs goes with --range or --atlas"
expect_error "--csv x.csv 17" "--csv goes with --range"
expect_error "--blocks 3 17" "--blocks goes with --atlas"
expect_error "--atlas a.csv --blocks 128" "'128' is not a run of blocks (FIRST-LAST or one block, from 0 to 127)"
expect_error "--atlas a.csv --blocks 9-3" "'9-3' is not a run of blocks (FIRST-LAST or one block, from 0 to 127)"
expect_error "--atlas" "option '--atlas' needs a FILE"
expect_error "--script --json 17" "choose one of --script and --json"
expect_error "--json --range 1 2" "--script and --json go with SECONDS or --state"
expect_error "17 --range 1 2" "give one of SECONDS, --state, --range, --merge and --atlas"
expect_error "--merge" "option '--merge' needs the CSV files of the studies or atlases"
expect_error "--merge nowhere.csv" "cannot read nowhere.csv: No such file or directory"
expect_error "--merge ." "cannot read .: it is a folder"
expect_error "--state ." "cannot read .: it is a folder"
# Seconds S and S + 2^31 deal the same cards: a longer range would count deals twice.
expect_error "--range 0 4294967295" "seconds 0 to 4294967295 deal some cards twice: seconds S and S + 2147483648 deal the same, so a range holds at most 2147483648 distinct deals; 'kavro-solve --atlas' tallies them all (docs/solver/atlas.csv)"
expect_error "--range 7 2147483655" "seconds 7 to 2147483655 deal some cards twice: seconds S and S + 2147483648 deal the same, so a range holds at most 2147483648 distinct deals; 'kavro-solve --atlas' tallies them all (docs/solver/atlas.csv)"
expect_error "--state" "option '--state' needs a FILE, or - for standard input"
expect_error "--state nowhere" "cannot read nowhere: No such file or directory"
expect_error "--state -" "standard input: no state line" ""
expect_error "--state -" "standard input: not a JSON state line" "{\"deck\": [1,"
expect_error "--state -" "standard input: more than one line; give one state line" $'{}\n{}\n'
expect_error "--state -" "standard input: the state line has no \"deck\"" '{"active":"Kavro"}'

# A state line straight from the runner is taken, with the runner's other lines around it gone.
printf 'click 164 248\nstate\n' | "$KAVRO_HEADLESS" --epoch 1700000000 >state.json
"$KAVRO_SOLVE" --json --state state.json >answer.json || fail "--state FILE: status $?"
grep -q '^{"best":1,"clearable":false,"moves":\[' answer.json || fail "--state FILE: $(cut -c1-80 answer.json)"

# The README's study across hosts, here on this machine alone (':'): parts composed by
# --merge make the table of the whole range.
if command -v parallel >/dev/null; then
    seq 0 3 | awk '{ print 1000 + $1 * 16, 1000 + $1 * 16 + 15 }' |
        parallel --will-cite --colsep ' ' -S : --return part-{1}.csv --cleanup \
            "$KAVRO_SOLVE" --range {1} {2} --csv part-{1}.csv '>' /dev/null 2>parallel.err ||
        fail "parallel: status $?: $(cat parallel.err)"
    "$KAVRO_SOLVE" --merge part-*.csv >merged.txt || fail "--merge: status $?"
    "$KAVRO_SOLVE" --range 1000 1063 --jobs 3 >whole.txt || fail "--range: status $?"
    # The same deals and scores; the times differ from run to run.
    diff <(grep -v -e '^Time' -e '^Wall' merged.txt) <(grep -v -e '^Time' -e '^Wall' whole.txt) ||
        fail "the merged parts differ from the whole"
    grep -q '^Deals: 64 (seconds 1000 to 1063)$' merged.txt || fail "merged: $(head -1 merged.txt)"
    expect_error "--merge part-1000.csv part-1016.csv part-1000.csv" \
        "second 1000 is counted twice in part-1000.csv"
else
    fail "GNU parallel is not installed (scripts/setup.sh installs it)"
fi

# Two seconds 2^31 apart are one deal: studies of both are not merged as two.
"$KAVRO_SOLVE" --range 5 9 --csv low.csv >/dev/null || fail "--range 5 9: status $?"
"$KAVRO_SOLVE" --range 2147483655 2147483660 --csv high.csv >/dev/null || fail "--range 2147483655 2147483660: status $?"
expect_error "--merge low.csv high.csv" "seconds 7 and 2147483655 deal the same cards, counted in low.csv and in high.csv"

# A study of a thousand deals takes hundredths of a second: the wall time shows them.
"$KAVRO_SOLVE" --range 1000 2000 --jobs 2 >study.txt || fail "--range 1000 2000: status $?"
grep -Eq '^Wall time: [0-9]+\.[0-9]{3} s with 2 jobs \([0-9,]+ deals a second\)$' study.txt ||
    fail "wall time: $(grep '^Wall' study.txt)"
grep -q '^Wall time: 0\.000 s' study.txt && fail "wall time rounded to nothing: $(grep '^Wall' study.txt)"

# Atlas files joined: blocks from hosts' files into one atlas, each block once. (Rows made
# by hand: a real block is 16,777,216 deals.)
block() { # block N B0 B1: block N's row, with B0 deals of best score 0 and B1 of 1
    echo "$(($1 * 16777216)),$(($1 * 16777216 + 16777215)),16777216,$2,$3"
}
{ echo 'first,last,deals,b0,b1'; block 0 16000000 777216; block 2 1 16777215; echo 'total,,33554432,16000001,17554431'; } >host-a.csv
{ echo 'first,last,deals,b0,b1'; block 1 16777216 0; echo 'total,,16777216,16777216,0'; } >host-b.csv
"$KAVRO_SOLVE" --atlas joined.csv --merge host-a.csv host-b.csv >joined.txt || fail "--atlas --merge: status $?"
grep -q '^Deals: 50,331,648 (seconds 0 to 50331647)$' joined.txt || fail "joined: $(head -1 joined.txt)"
[ "$(sed -n 3p joined.csv)" = "$(block 1 16777216 0)" ] || fail "joined.csv: $(sed -n 3p joined.csv)"
[ "$(tail -1 joined.csv)" = "total,,50331648,32777217,17554431" ] || fail "joined.csv: $(tail -1 joined.csv)"
"$KAVRO_SOLVE" --merge joined.csv >again.txt || fail "--merge joined.csv: status $?"
cmp -s joined.txt again.txt || fail "the joined atlas reads back to another table"
expect_error "--atlas joined.csv --merge host-b.csv" "block 16777216 to 33554431 is in joined.csv and in host-b.csv"
expect_error "--merge host-a.csv low.csv" "give either atlas files or studies' CSV files to --merge, not both"
printf 'first,last,deals,b0,b1\n50331648,67108863,16777215,16000000,777215\ntotal,,16777215,16000000,777215\n' >short.csv
expect_error "--merge short.csv" "short.csv line 2: 16777215 deals in 16777216 seconds"
expect_error "--atlas short.csv" "short.csv line 2: 16777215 deals in 16777216 seconds"

# --deal: the first deal is the second's, as kavro-solve takes it; New Deal then takes the
# real clock, not the deal's second again; and a score is dated with the real date.
first=$(printf 'state\n' | "$KAVRO_HEADLESS" --deal 1 | grep -o '"deck":\[[0-9,]*\]')
[ "$first" = "$(printf 'state\n' | "$KAVRO_HEADLESS" --epoch 1 | grep -o '"deck":\[[0-9,]*\]')" ] ||
    fail "--deal 1 dealt another deck than --epoch 1"
again=$(printf 'key ctrl+n\nstate\n' | "$KAVRO_HEADLESS" --deal 1 | grep -o '"deck":\[[0-9,]*\]')
fixed=$(printf 'key ctrl+n\nstate\n' | "$KAVRO_HEADLESS" --epoch 1 | grep -o '"deck":\[[0-9,]*\]')
[ "$again" != "$fixed" ] || fail "New Deal after --deal shuffled with the deal's second again"
rm -f KavroSco.dat KavroPrf.dat
{ "$KAVRO_SOLVE" --script 1; printf 'type Tester\nkey enter\nkey enter\n'; } | "$KAVRO_HEADLESS" --deal=1 >/dev/null
# The first entry: a 34-byte name, the score, then the date's year.
year=$(od -An -tu2 -j36 -N2 KavroSco.dat 2>/dev/null | tr -d ' ')
[ "$year" = "$(date -u +%Y)" ] || fail "--deal 1 dated the score $year, not this year"
score=$(od -An -td2 -j34 -N2 KavroSco.dat 2>/dev/null | tr -d ' ')
[ "$score" = "$("$KAVRO_SOLVE" --json 1 | grep -o '"best":-\?[0-9]*' | cut -d: -f2)" ] || fail "--deal 1 scored $score"

finish_test "solver command line: all good"
