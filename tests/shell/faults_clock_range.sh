#!/usr/bin/env bash
# The runner's calendar clock: times beyond Windows' calendar (before 1601, after
# 30828, or past 64 bits) are refused as malformed rather than overflowing the conversion
# to milliseconds; the first and last times it takes still play and score.
set -euo pipefail
source "$(dirname "$0")/../support/shell_test.sh"
start_test_work
cd "$work"

for seconds in 9223372036854775807 -9223372036854775808 99999999999999999999 910692730086 -11644473601; do
  set +e
  out=$(printf 'clock %s\nstate\n' "$seconds" | "$KAVRO_HEADLESS" 2>&1)
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail_now "clock $seconds: status $status"
  grep -q "line 1: expected: clock SECONDS" <<< "$out" || fail_now "clock $seconds: $out"
  set +e
  out=$("$KAVRO_HEADLESS" --epoch "$seconds" < /dev/null 2>&1)
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail_now "--epoch $seconds: status $status"
  grep -q "epoch takes whole seconds" <<< "$out" || fail_now "--epoch $seconds: $out"
done

for seconds in -11644473600 910692730085; do
  rm -f KavroSco.dat KavroPrf.dat
  # A new deal seeds its shuffle from the clock; drawing the whole stock ends the game.
  script="clock $seconds"$'\n'"key ctrl+n"$'\n'
  for _ in $(seq 24); do script+="click 160 240"$'\n'; done
  script+="state"$'\n'
  out=$(printf '%s' "$script" | "$KAVRO_HEADLESS" --epoch "$seconds" 2>&1) || fail_now "clock $seconds: $out"
  grep -q '"stockCount":0' <<< "$out" || fail_now "clock $seconds: the stock was not drawn: $out"
done
finish_test "ok"
