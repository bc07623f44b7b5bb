#!/usr/bin/env bash
# The reliability checks: fuzzing, the random-play soak, the fault tests and a whole run
# under valgrind, all against the sanitizer build (build-sanitize, as scripts/test.sh makes it).
#   scripts/reliability.sh         the short form, as the test suite runs it (a few minutes)
#   scripts/reliability.sh long    an hour of fuzzing, a soak of a million inputs, 1000 kills
# Options after the form: --fuzz-seconds N (per target), --soak-inputs N, --soak-jobs N,
# --kills N, --seed N. Each part prints its figures; the script fails if any part does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

form=short
if [ "${1:-}" = long ] || [ "${1:-}" = short ]; then form=$1; shift; fi
if [ "$form" = long ]; then
  fuzz_seconds=1200; soak_inputs=1000000; soak_jobs=4; kills=1000
else
  fuzz_seconds=60; soak_inputs=4000; soak_jobs=1; kills=40
fi
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
    --soak-inputs) soak_inputs=$2; shift 2 ;;
    --soak-jobs) soak_jobs=$2; shift 2 ;;
    --kills) kills=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "reliability.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKAVRO_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
logs=$root/build-sanitize/reliability
mkdir -p "$logs"

echo "== fuzzing: ${fuzz_seconds}s for each target"
if command -v clang++ > /dev/null; then
  tests/fuzz/run_fuzz.sh --build "$root/build-fuzz" --seconds "$fuzz_seconds" || failed+=(fuzzing)
else
  echo "reliability.sh: clang++ is not installed; no fuzzing" >&2
  failed+=(fuzzing)
fi

echo "== soak: $soak_inputs inputs in $soak_jobs sessions"
pids=()
for ((j = 0; j < soak_jobs; j++)); do
  build-sanitize/tests/soak/kavro-soak --headless build-sanitize/kavro-headless \
    --inputs $((soak_inputs / soak_jobs)) --seed $((seed + j)) --repaint-every 50 \
    > "$logs/soak-$j.log" 2>&1 &
  pids+=($!)
done
for ((j = 0; j < soak_jobs; j++)); do
  if wait "${pids[$j]}"; then tail -1 "$logs/soak-$j.log"; else failed+=("soak $j"); cat "$logs/soak-$j.log" >&2; fi
done

echo "== faults: $kills kills"
KAVRO_FAULT_KILLS=$kills build-sanitize/tests/faults/faults_tests > "$logs/faults.log" 2>&1 \
  && grep -E 'kills|PASSED|SKIPPED' "$logs/faults.log" || { failed+=(faults); cat "$logs/faults.log" >&2; }

echo "== a whole run under valgrind"
if command -v valgrind > /dev/null; then
  scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release
  run=$(mktemp -d)
  cp tests/soak/whole_run.txt "$run/script"
  if (cd "$run" && valgrind -q --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
        --error-exitcode=9 "$root/build/kavro-headless" --epoch 1000000000 script > /dev/null 2> valgrind.log); then
    echo "valgrind: no error, nothing lost"
  else
    failed+=(valgrind); cat "$run/valgrind.log" >&2
  fi
  rm -rf "$run"
else
  echo "reliability.sh: valgrind is not installed; the sanitizer runs above check leaks" >&2
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "reliability.sh: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "reliability.sh: $form form passed"
