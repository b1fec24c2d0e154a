#!/usr/bin/env bash
# Fuzzes the settings reader with libFuzzer (clang, ASan, UBSan).
#   fuzz.sh short   about two minutes (FUZZ_SECONDS), one process; `ctest --preset fuzz` runs it
#   fuzz.sh long    ten million executions in total (FUZZ_RUNS), shared by FUZZ_JOBS processes
# It prints the executions really run (summed over every process) and the time taken, and
# fails on any finding: a crash, a sanitizer report, a hang, a broken invariant.
# The seed corpus in fuzz/corpus is copied, so a run never changes the repo.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
jobs=1
case "$mode" in
  short) limits=(-max_total_time="${FUZZ_SECONDS:-120}") ;;
  long)
    jobs=${FUZZ_JOBS:-1}
    [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_JOBS must be a positive number" >&2; exit 2; }
    total=${FUZZ_RUNS:-10000000}
    # Each process runs its part; the first ones take the remainder, so the parts add up.
    per=$(( total / jobs )); extra=$(( total % jobs ))
    ;;
  *) echo "usage: $0 short|long" >&2; exit 2 ;;
esac
if [ -n "${VESK_FUZZER:-}" ]; then
  fuzzer=$VESK_FUZZER  # built already: ctest of the fuzz preset runs the short run so
else
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target settings_reader_fuzz
  fuzzer=$PWD/build/fuzz/fuzz/settings_reader_fuzz
fi
work=$PWD/build/fuzz/run-$mode
rm -rf "$work"; mkdir -p "$work/corpus"
cp fuzz/corpus/* "$work/corpus/"
# The target writes a file per input; memory-backed storage keeps that cheap. Each process
# makes its folder there; a crashed one cannot remove its own, so the run's folder goes at the end.
base=$work
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
tmp=$(mktemp -d "$base/vesk-fuzz.XXXXXX")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
# -timeout turns a hang into a finding, -rss_limit_mb a runaway allocation. The target works in
# a temporary folder of its own, so findings are written by absolute path.
common=(-timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/")

start=$(date +%s.%N)
for (( i = 0; i < jobs; i++ )); do
  if [ "$mode" = long ]; then
    limits=(-runs=$(( per + (i < extra ? 1 : 0) )))
  fi
  # Every process shares the corpus folder, so what one finds the others pick up on reload;
  # each draws its own random seed (libFuzzer logs it).
  (cd "$work" && exec env TMPDIR="$tmp" "$fuzzer" "${common[@]}" "${limits[@]}" \
    "$work/corpus" >"$work/fuzz-$i.log" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz: process $i ended with an error; see $work/fuzz-$i.log" >&2
    failed=1
  fi
done
pids=()  # all reaped: nothing left for the exit trap to stop
elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f", e - s }')

# Every process prints its own executed count at its end, a crashing one included.
runs=$(cat "$work"/fuzz-*.log | awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }')
reported=$(cat "$work"/fuzz-*.log | grep -c '^stat::number_of_executed_units:' || true)
[ "$reported" -eq "$jobs" ] || { echo "fuzz: only $reported of $jobs processes reported a count" >&2; failed=1; }
if grep -qE 'ERROR: libFuzzer|SUMMARY: |runtime error|invariant broken|deadly signal' "$work"/fuzz-*.log ||
   compgen -G "$work/crash-*" >/dev/null || compgen -G "$work/timeout-*" >/dev/null ||
   compgen -G "$work/oom-*" >/dev/null || compgen -G "$work/leak-*" >/dev/null; then
  failed=1
fi
if [ "$mode" = long ] && [ "$runs" -lt "$total" ]; then
  echo "fuzz: only $runs of the $total executions asked for ran" >&2
  failed=1
fi
rate=$(( elapsed > 0 ? runs / elapsed : runs ))
if [ "$failed" -ne 0 ]; then
  grep -hE 'invariant broken|SUMMARY: |runtime error|ERROR: libFuzzer' "$work"/fuzz-*.log | sort | uniq -c >&2 || true
  echo "fuzz: FINDING after $runs executions in ${elapsed}s ($jobs processes); see $work/fuzz-*.log and $work/{crash,timeout,oom,leak}-*" >&2
  exit 1
fi
echo "fuzz: $runs executions in ${elapsed}s ($jobs processes, $rate per second), no finding"
