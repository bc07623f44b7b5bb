#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in a tree of their own and fuzzes each target
# for the given time, all at once, starting from the corpus in tests/fuzz/corpus.
#   run_fuzz.sh [--build DIR] [--seconds N] [--targets "records rc runner pictures"] [--update-corpus]
# A crash stops its target and fails the run; the input is kept under DIR/artifacts and
# belongs in tests/fuzz/regressions/TARGET/ once fixed. --update-corpus merges what the run
# found into tests/fuzz/corpus (keeping only inputs that add coverage).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build="$source_dir/build-fuzz"
seconds=60
targets="records rc runner pictures"
update=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --targets) targets="$2"; shift 2 ;;
    --update-corpus) update=1; shift ;;
    *) echo "run_fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

mkdir -p "$build"
build="$(cd "$build" && pwd)" # the targets work in a folder of their own: paths must be whole
# The records target syncs its files after each save: keep its folders in memory when we can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

export CC="${CC:-clang}" CXX="${CXX:-clang++}"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVRO_FUZZ=ON -DKAVRO_TESTS=OFF -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" > /dev/null
names=()
for t in $targets; do names+=("fuzz_$t"); done
cmake --build "$build" --target "${names[@]}" > "$build/fuzz-build.log" 2>&1 || {
  tail -40 "$build/fuzz-build.log" >&2
  exit 1
}

# Inputs as long as each target takes: both files whole, a script that plays whole games.
declare -A max_len=([records]=2048 [rc]=16384 [runner]=8192)
declare -A pids
for t in $targets; do
  work="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  seeds=()
  for folder in corpus regressions; do
    [ -d "$source_dir/tests/fuzz/$folder/$t" ] && seeds+=("$source_dir/tests/fuzz/$folder/$t")
  done
  # The leak check runs after every input that allocated more than it freed.
  (cd "$build" && ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     "./tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len="${max_len[$t]:-4096}" -close_fd_mask=1 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" \
       > "$build/fuzz-$t.log" 2>&1) &
  pids[$t]=$!
done

status=0
for t in $targets; do
  if wait "${pids[$t]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$t.log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-$t.log" | tail -1 || true)
    echo "fuzz $t: ${seconds}s, $runs inputs, $cov, no failure"
  else
    status=1
    echo "fuzz $t: FAILED; its log: $build/fuzz-$t.log; the input: $build/artifacts/$t/" >&2
    grep -m 20 -E 'ERROR|check failed|SUMMARY|#0 |#1 |#2 |#3 ' "$build/fuzz-$t.log" >&2 || true
  fi
done

if [ "$update" -eq 1 ] && [ "$status" -eq 0 ]; then
  for t in $targets; do
    merged="$build/merged/$t"
    rm -rf "$merged" && mkdir -p "$merged"
    (cd "$build" && "./tests/fuzz/fuzz_$t" -merge=1 -close_fd_mask=1 "$merged" \
       "$source_dir/tests/fuzz/corpus/$t" "$build/corpus/$t" > "$build/merge-$t.log" 2>&1)
    rm -rf "$source_dir/tests/fuzz/corpus/$t" && cp -r "$merged" "$source_dir/tests/fuzz/corpus/$t"
    echo "corpus $t: $(ls "$merged" | wc -l) inputs"
  done
fi
exit $status
