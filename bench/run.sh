#!/usr/bin/env bash
# The benchmarks, in one table:
#  - kavro as a player meets it, on a real X server (Xvfb), against the floor (a minimal
#    SDL2 program of ours, floor.cpp), the two measured alternately in the same run:
#    exec to the first frame on screen, resident memory and threads once started, and
#    ten seconds of idleness;
#  - what each input makes the window system upload to the screen, against the damage it
#    presented on the headless display for the same input;
#  - the work of each input in instructions counted by callgrind on the headless display,
#    against its budget in bench/budgets;
#  - the time of each input in process (Google Benchmark, kavro-bench-inputs);
#  - the solver's time per deal on one core over 10,000 deals (kavro-bench-solver): the
#    median of the best score alone, of the best score with its line, and the worst deal.
# Exits 1 when a figure misses its target. Not part of the tests.
#
# Usage: bench/run.sh   (KAVRO_BENCH_RUNS: start-ups of each program, 31 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench
runs=${KAVRO_BENCH_RUNS:-31}
epoch=1000000 # the deal every measured run plays

# --- build (optimised, with debug information for profiles) and tools ---------------------
scripts/setup.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
scripts/setup.sh --packages valgrind
launch=$build/bench/kavro-bench-launch
probe=$build/bench/libkavro-bench-present-probe.so
floor=$build/bench/kavro-bench-floor
inputs=$build/bench/kavro-bench-inputs
kavro=$build/kavro
headless=$build/kavro-headless

work=$(mktemp -d)
xvfbPid=
cleanup() {
    [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null && wait "$xvfbPid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- the table ----------------------------------------------------------------------------
failed=0
rows=()
# row FIGURE KAVRO REFERENCE RATIO TARGET OK
row() {
    local result=pass
    if [ "$6" != 1 ]; then
        result=FAIL
        failed=1
    fi
    rows+=("$(printf '%-40s %12s %18s %9s  %-24s %s' "$1" "$2" "$3" "$4" "$5" "$result")")
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
field() { tr ' ' '\n' | sed -n "s/^$1=//p"; } # field NAME < line
le() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a <= b)}' && echo 1 || echo 0; }
is() { "$@" && echo 1 || echo 0; } # is TEST...: 1 when the test holds
ms() { awk -v us="$1" 'BEGIN {printf "%.1f ms", us / 1000}'; }
mb() { awk -v kb="$1" 'BEGIN {printf "%.1f MB", kb / 1024}'; }
mi() { awk -v n="$1" 'BEGIN {printf "%.3f M", n / 1e6}'; }

# --- the X server -------------------------------------------------------------------------
source tests/support/x_server.sh
start_x_server "$work" -screen 0 1280x1024x24
unset WAYLAND_DISPLAY SDL_VIDEODRIVER KAVRO_FIXED_CLOCK LD_PRELOAD
# The floor opens the window at its own size: kavro at scale 1, not at what the screen would choose.
export KAVRO_SCALE=1
mkdir -p "$work/kavro"

start() { # start floor|kavro [launcher options]: one measured start-up
    local which=$1
    shift
    if [ "$which" = floor ]; then
        "$launch" --probe "$probe" "$@" "$floor"
    else
        rm -f "$work/kavro"/*.dat
        "$launch" --probe "$probe" --dir "$work/kavro" "$@" "$kavro"
    fi
}

# --- start-up and memory, alternately -----------------------------------------------------
echo "Measuring start-up: $runs runs of each program, alternately..." >&2
: >"$work/floor.runs"
: >"$work/kavro.runs"
for i in $(seq "$runs"); do
    if [ $((i % 2)) = 1 ]; then
        start floor --settle 300 >>"$work/floor.runs"
        start kavro --settle 300 >>"$work/kavro.runs"
    else
        start kavro --settle 300 >>"$work/kavro.runs"
        start floor --settle 300 >>"$work/floor.runs"
    fi
done
for p in floor kavro; do
    [ "$(wc -l <"$work/$p.runs")" = "$runs" ] || { echo "$p did not show its first frame every time"; exit 1; }
    eval "${p}Startup=$(field startup_us <"$work/$p.runs" | median)"
    eval "${p}Rss=$(field rss_kb <"$work/$p.runs" | median)"
    eval "${p}Threads=$(field threads <"$work/$p.runs" | sort -n | tail -1)"
done
# Each start-up of kavro against the floor's beside it, so that the machine's load, which
# drifts, weighs on both alike: the median of these ratios.
ratio=$(paste -d' ' <(field startup_us <"$work/kavro.runs") <(field startup_us <"$work/floor.runs") |
    awk '{printf "%.4f\n", $1 / $2}' | sort -n |
    awk '{v[NR] = $1} END {printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')
row "start-up: exec to first frame (median)" "$(ms "$kavroStartup")" "$(ms "$floorStartup")" "$ratio x" \
    "<= 1.08 x floor" "$(le "$ratio" 1.08)"
extra=$((kavroRss - floorRss))
row "resident memory after start-up" "$(mb "$kavroRss")" "$(mb "$floorRss")" "+$(mb "$extra")" \
    "<= floor + 2.5 MB" "$(le "$extra" $((5 * 1024 / 2)))"
row "threads after start-up" "$kavroThreads" "$floorThreads" "" "1" "$(le "$kavroThreads" 1)"

# --- idle ---------------------------------------------------------------------------------
echo "Measuring 10 s of idleness..." >&2
start floor --idle 10 >"$work/floor.idle" &
floorIdle=$!
start kavro --idle 10 >"$work/kavro.idle"
wait "$floorIdle"
for p in floor kavro; do
    eval "${p}Cpu=$(field idle_cpu_ns <"$work/$p.idle")"
    eval "${p}Wakeups=$(( $(field idle_runs <"$work/$p.idle") + $(field idle_switches <"$work/$p.idle") ))"
    eval "${p}Ticks=$(field idle_ticks <"$work/$p.idle")"
done
row "idle 10 s: CPU time" "$kavroCpu ns" "$floorCpu ns" "" "0" "$(is [ "$kavroCpu$kavroTicks" = 00 ])"
row "idle 10 s: wakeups (runs + switches)" "$kavroWakeups" "$floorWakeups" "" "0" "$(is [ "$kavroWakeups" = 0 ])"

# --- uploads ------------------------------------------------------------------------------
echo "Measuring what each input uploads..." >&2
"$inputs" --presented >"$work/presented"
read -r _ offsetX offsetY < <(grep '^client-offset ' "$work/presented")
window='W=$(/usr/bin/xdotool search --sync --onlyvisible --pid $KAVRO_BENCH_PID --name "^Kavro\$" | head -1)'
thens=()
names=()
# The prelude's draws (commonly none) are sent too; what they upload is not compared.
while read -r what name kind a b; do
    if [ "$what" = prelude ]; then # no name: the words move up one
        names+=("")
        b=$a
        a=$kind
        kind=$name
    else
        names+=("$name")
    fi
    if [ "$kind" = click ]; then
        thens+=(--then "$window; /usr/bin/xdotool mousemove --window \$W $((a + offsetX)) $((b + offsetY)) click 1")
    else
        # Keys go to the window under the pointer: a spot of the table where nothing lies.
        thens+=(--then "$window; /usr/bin/xdotool mousemove --window \$W 385 310 key $a")
    fi
done < <(grep -E '^(prelude|input) ' "$work/presented")
# The deal the headless states were taken from: the fixed clock preloaded beside the probe.
LD_PRELOAD=$build/tests/support/libkavro_fixed_clock.so KAVRO_FIXED_CLOCK=$epoch start kavro "${thens[@]}" >"$work/uploads"
uploaded() { # uploaded K: pixels the K-th input uploaded
    awk -v k="$1" '$1 == "upload" && $2 == k {for (i = 4; i <= NF; i++) {split($i, r, ","); s += r[3] * r[4]}}
                   END {print s + 0}' "$work/uploads"
}
before=$(uploaded 0)
row "upload: between first frame and input" "$before px" "" "" "0" "$(is [ "$before" = 0 ])"
for k in "${!names[@]}"; do
    [ -n "${names[$k]}" ] || continue
    got=$(uploaded $((k + 1)))
    want=$(awk -v n="${names[$k]}" '$1 == "presented" && $2 == n {print $3}' "$work/presented")
    row "upload: ${names[$k]//-/ }" "$got px" "damage $want px" "" "= damage" "$(is [ "$got" = "$want" ])"
done

# --- instructions per input ---------------------------------------------------------------
echo "Counting instructions..." >&2
stock=$(awk '$1 == "input" && $2 == "stock-draw" {print $3, $4, $5}' "$work/presented")
play=$(awk '$1 == "input" && $2 == "pyramid-play" {print $3, $4, $5}' "$work/presented")
prelude=$(awk '$1 == "prelude" {$1 = ""; print substr($0, 2)}' "$work/presented")
drawn=$(grep -c '^prelude ' "$work/presented" || true)
# A first round of every input, so that work done once (binding library calls, rendering
# the first glyphs) counts in the start-up and not against the input; then the measured
# round, each input followed by the state it must have left. The New Deal is the run's
# first: it also decodes the pictures of the cards it shows for the first time.
{
    [ -z "$prelude" ] || echo "$prelude"
    printf '%s\n' "$stock" "$play" "key ctrl+z" "key ctrl+r"
    [ -z "$prelude" ] || echo "$prelude"
    printf '%s\n' "$stock" state "$play" state "key ctrl+z" state "key ctrl+n" state
} >"$work/script"
mkdir -p "$work/callgrind"
# Each dump before the script's next line is taken (the function that reads it is
# inlined into this one in an optimised build, so callgrind never sees it called).
(cd "$work/callgrind" && valgrind --tool=callgrind --callgrind-out-file=cg.out \
    --dump-before='kavro::platform::runner::Script::performNext*' \
    "$headless" --epoch "$epoch" "$work/script" >"$work/states" 2>"$work/valgrind.log")
# Dump 1 is the start-up to the first idle moment; dump K+1 is the work of line K.
count() { sed -n 's/^summary: //p' "$work/callgrind/cg.out.$1"; }
states=$(sed -n 's/.*"pyramidCount":\([-0-9]*\),"stockCount":\([-0-9]*\).*/\1 \2/p' "$work/states" | tr '\n' ' ')
left=$((23 - drawn))
if [ "$states" != "28 $left 27 $left 28 $left 28 24 " ]; then
    echo "the measured inputs did not have their effect (pyramid and stock counts: $states)"
    exit 1
fi
first=$((2 * drawn + 6)) # the line of the measured stock draw
for input in startup:1 stock-draw:$first pyramid-play:$((first + 2)) undo:$((first + 4)) new-deal:$((first + 6)); do
    name=${input%%:*}
    n=$(count "${input#*:}")
    read -r baseline budget < <(awk -v n="$name" '$1 == n {print $2, $3}' bench/budgets)
    label="instructions: ${name//-/ }"
    [ "$name" = startup ] && label="instructions: start-up to first idle"
    row "$label" "$(mi "$n")" "first $(mi "$baseline")" \
        "$(awk -v n="$n" -v b="$baseline" 'BEGIN {printf "%.2f x", n / b}')" "<= budget $(mi "$budget")" \
        "$(le "$n" "$budget")"
done

# --- time per input, in process -----------------------------------------------------------
echo "Timing the inputs in process..." >&2
"$inputs" --benchmark_format=csv 2>/dev/null >"$work/times.csv"
for b in StockDraw:"stock draw" PyramidPlay:"pyramid play" UndoOfPlay:"undo" NewDeal:"new deal"; do
    cpu=$(awk -F, -v n="\"BM_${b%%:*}\"" '$1 == n {print $4}' "$work/times.csv")
    row "in process: ${b#*:}" "$(awk -v t="$cpu" 'BEGIN {printf "%.0f us", t}')" "" "" "<= 1.67 ms (1/10 frame)" \
        "$(le "$cpu" 1670)"
done

# --- the solver: time per deal on one core --------------------------------------------------
echo "Solving 10,000 deals on one core..." >&2
"$build/bench/kavro-bench-solver" 1700000000 10000 >"$work/solver.txt" 2>/dev/null
solverFigure() { awk -v w="$1" -v f="$2" '$1 == w {for (i = 2; i <= NF; i++) if (sub("^" f "=", "", $i)) print $i}' "$work/solver.txt"; }
budget() { awk -v n="$1" '$1 == n {print $2, $3}' bench/budgets; }
us() { awk -v ns="$1" 'BEGIN {printf "%.1f us", ns / 1000}'; }
aloneNs=$(solverFigure best-score median_ns)
lineNs=$(solverFigure with-line median_ns)
worstNs=$(solverFigure with-line worst_ns)
read -r baseline ratioBudget < <(budget solver-best-score-ratio)
aloneRatio=$(awk -v n="$aloneNs" -v b="$baseline" 'BEGIN {printf "%.3f", n / b}')
row "solver: best score alone (median)" "$(us "$aloneNs")" "first $(us "$baseline")" "$aloneRatio x" \
    "<= $ratioBudget x first" "$(le "$aloneRatio" "$ratioBudget")"
read -r _ lineBudget < <(budget solver-with-line-ns)
row "solver: best score and line (median)" "$(us "$lineNs")" "first $(us "$baseline")" \
    "$(awk -v n="$lineNs" -v b="$baseline" 'BEGIN {printf "%.2f x", n / b}')" "<= $(us "$lineBudget")" \
    "$(le "$lineNs" "$lineBudget")"
read -r _ worstBudget < <(budget solver-worst-ns)
row "solver: worst of 10,000, with line" "$(us "$worstNs")" "" "" "<= $(us "$worstBudget")" \
    "$(le "$worstNs" "$worstBudget")"

# --- the table ----------------------------------------------------------------------------
printf '%-40s %12s %18s %9s  %-24s %s\n' figure kavro "floor / first" ratio target result
printf '%s\n' "${rows[@]}"
exit "$failed"
