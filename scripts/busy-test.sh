#!/usr/bin/env bash
# Runs the mingw suite N times in a row (default 10) with every core kept busy, as a loaded
# machine would, and reports how many runs failed. Build the mingw preset first.
#   bash scripts/busy-test.sh [N]
set -uo pipefail
# Wine's programs start with address-space randomization off (see cmake/wine-env.sh).
source "$(dirname "$0")/../cmake/wine-env.sh"
vesk_wine_no_aslr "$0" "$@"
cd "$(dirname "$0")/.."
runs=${1:-10}
hogs=()
for _ in $(seq "$(nproc)"); do
  yes >/dev/null &
  hogs+=($!)
done
trap 'kill "${hogs[@]}" 2>/dev/null' EXIT
failed=0
for i in $(seq "$runs"); do
  start=$(date +%s)
  if ctest --preset mingw >"build/mingw/busy-run-$i.log" 2>&1; then result=passed; else
    result=FAILED; failed=$((failed + 1)); fi
  echo "run $i: $result in $(($(date +%s) - start)) s, load $(cut -d' ' -f1 /proc/loadavg)" \
    "$(grep -E 'tests passed|tests failed' "build/mingw/busy-run-$i.log")"
  grep -E '^\s+[0-9]+ - ' "build/mingw/busy-run-$i.log" || true
done
echo "$((runs - failed)) of $runs runs clean"
[ "$failed" -eq 0 ]
