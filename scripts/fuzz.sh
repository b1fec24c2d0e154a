#!/usr/bin/env bash
# Fuzzes the settings reader with libFuzzer (clang, ASan, UBSan).
#   fuzz.sh short   about two minutes, part of the test command
#   fuzz.sh long    ten million executions (or FUZZ_RUNS), on as many jobs as FUZZ_JOBS (default 1)
# The seed corpus in fuzz/corpus is copied, so a run never changes the repo.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target settings_reader_fuzz
fuzzer=$PWD/build/fuzz/fuzz/settings_reader_fuzz
work=build/fuzz/run-$mode
rm -rf "$work"; mkdir -p "$work/corpus"
cp fuzz/corpus/* "$work/corpus/"
case "$mode" in
  short) limits=(-max_total_time="${FUZZ_SECONDS:-120}") ;;
  long)
    # Several workers share the count; each gets an equal part.
    jobs=${FUZZ_JOBS:-1}
    limits=(-runs=$(( ${FUZZ_RUNS:-10000000} / jobs )))
    [ "$jobs" -gt 1 ] && limits+=(-jobs="$jobs" -workers="$jobs")
    ;;
  *) echo "usage: $0 short|long" >&2; exit 2 ;;
esac
start=$(date +%s)
# -timeout turns a hang into a finding; -rss_limit_mb a runaway allocation.
# The target writes a file per input; memory-backed storage keeps that cheap.
tmp=$PWD/$work
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
(cd "$work" && TMPDIR=$tmp "$fuzzer" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
  "${limits[@]}" "$PWD/corpus" 2>&1 | tee fuzz.log | grep -E "^(#[0-9]+ +(INITED|DONE)|stat::|==[0-9]+==|SUMMARY)" || true)
elapsed=$(( $(date +%s) - start ))
runs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$work/fuzz.log")
if grep -qE 'ERROR: libFuzzer|SUMMARY: |invariant broken|deadly signal' "$work/fuzz.log"; then
  echo "fuzz: FINDING after ${runs:-?} executions in ${elapsed}s; see $work/fuzz.log and $work/crash-*" >&2
  exit 1
fi
echo "fuzz: ${runs:-?} executions in ${elapsed}s, no finding"
